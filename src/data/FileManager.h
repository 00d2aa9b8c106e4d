#pragma once
#include <QSet>
#include <optional>
#include <utility>
#include <vector>

#include "data/Records.h"
#include "data/StandardMessages.h"
#include "data/Statement.h"
#include "data/TableManager.h"
#include "data/Text.h"

namespace bv {

// One row of a read of named fields (FileManager::scanFields): the values in
// the order the fields were named, texts as their stored UTF-8, valid only
// until the next row.
class FieldRow {
 public:
  explicit FieldRow(const Statement& st) : st_(st) {}
  QByteArrayView text(int i) const { return st_.columnUtf8(i); }
  qint64 number(int i) const { return st_.columnInt(i); }

 private:
  const Statement& st_;
};

// A record from a row of "SELECT <every field in order>, rowid".
template <class R>
R recordFromRow(const Statement& st) {
  R r;
  const auto& m = members<R>();
  const int n = static_cast<int>(m.size());
  for (int i = 0; i < n; ++i) {
    if (auto p = std::get_if<QString R::*>(&m[static_cast<size_t>(i)]))
      r.*(*p) = st.columnText(i);
    else
      r.*std::get<int R::*>(m[static_cast<size_t>(i)]) = static_cast<int>(st.columnInt(i));
  }
  r.position = st.columnInt(n);
  return r;
}

// The file manager of one table: reads in key order, fetch by key, insert,
// try-insert, update and delete, each failure shown as a standard message
// (try-insert shows none). Text fields are stored clipped and cut to width.
template <class R>
class FileManager : public TableManager {
 public:
  FileManager(Storage& storage, MessageService& messages)
      : TableManager(R::table(), storage, messages) {}

  // The record whose first `components` key components (all when -1) equal those of `values`.
  std::optional<R> fetch(const QString& key, const R& values, int components = -1) {
    const KeyDesc& k = table_.key(key);
    KeyRange range{key, components < 0 ? static_cast<int>(k.components.size()) : components, {}};
    auto rows = read(range, &values, nullptr, false, 1);
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

  // All records in key order, within the range of `limitValues` when the range has components.
  std::vector<R> readAll(const KeyRange& range, const R* limitValues = nullptr) {
    return read(range, limitValues, nullptr, false, -1);
  }

  // Every record in key order, one at a time, without holding them all: `take`
  // gets each record and returns false to stop.
  template <class Take>
  void scan(const KeyRange& range, const R* limitValues, Take take) {
    visit(range, limitValues, nullptr, false, -1, take);
  }

  // The same read of only the named fields, without making records: `take`
  // gets each row as a FieldRow (values in the order named) and returns false
  // to stop. For long reads that need a few fields as they are stored.
  template <class Take>
  void scanFields(const KeyRange& range, const R* limitValues, const QStringList& fields,
                  Take take) {
    visitRows(range, limitValues, nullptr, false, -1, columnList(fields),
              [&take](const Statement& st) { return take(FieldRow(st)); });
  }

  // Up to `limit` records after (or before, backwards) the record `from` in key order.
  std::vector<R> readPage(const KeyRange& range, const R* limitValues, const R& from,
                          bool backwards, int limit) {
    return read(range, limitValues, &from, backwards, limit);
  }

  // The first record at or after the given key values (a key position set by value).
  std::optional<R> locate(const QString& key, const R& values) {
    R before = values;
    before.position =
        0;  // positions start at 1, so this is just before the first record of those values
    auto rows = read(KeyRange{key, 0, {}}, nullptr, &before, false, 1);
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

  std::optional<R> fetchPosition(qint64 position) {
    Statement st = statement(kPositionSlot, [&] {
      return QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid = ?1")
          .arg(columnList(), storage_.qualifiedName(table_));
    });
    readFailed_ = false;
    std::optional<R> r;
    Statement::Step rc = Statement::Failed;
    if (st) {
      st.bindInt(1, position);
      rc = st.step();
      if (rc == Statement::Row) r = fromRow(st);
      if (rc == Statement::Failed) setError();
      st.release();
    }
    if (rc == Statement::Failed) reportReadFailure();
    return r;
  }

  bool insert(R& record) {
    return inOneTransaction(true, [&] { return add(record, true); });
  }
  bool tryInsert(R& record) {
    return inOneTransaction(false, [&] { return add(record, false); });
  }

  // Writes the record back over the stored one at its position. When the
  // caller passes the record as it was read, a record changed meanwhile by
  // another program is not overwritten.
  bool update(R& record, const R* asRead = nullptr) {
    return inOneTransaction(
        true, [&] { return change(record, asRead, true); }, false);
  }
  // Update without any message on failure.
  bool tryUpdate(R& record) {
    return inOneTransaction(
        false, [&] { return change(record, nullptr, false); }, false);
  }

  bool remove(const R& record) {
    // In a transaction of its own (unless one runs), so that its change is
    // announced once it is committed.
    if (!storage_.inTransaction()) {
      QString err;
      const bool ok = storage_.begin(&err) && removeNow(record) && storage_.commit(&err);
      if (!ok && storage_.inTransaction()) storage_.rollback();
      if (!ok && !err.isEmpty()) messages_.show(msg::recordNotDeleted(err, fileName()));
      return ok;
    }
    return !refusedByFailedTransaction() && removeNow(record);
  }

  // The field rule of the table; shows its message when asked to.
  virtual bool checkFields(const R&, bool /*showMessage*/) { return true; }

  static void normalise(R& record) {
    const auto& m = members<R>();
    const auto& fields = R::table().fields;
    for (size_t i = 0; i < m.size(); ++i) {
      const FieldDesc& f = fields[i];
      if (auto p = std::get_if<QString R::*>(&m[i])) {
        // A memo is kept as typed (an HTML fragment may end in blanks); fixed texts are clipped.
        record.*(*p) = f.type == FieldType::Memo ? cutToWidth(record.*(*p), f.width)
                                                 : fieldText(record.*(*p), f.width);
      } else if (auto n = std::get_if<int R::*>(&m[i])) {
        int& v = record.*(*n);
        if (f.type == FieldType::Byte) v = qBound(0, v, 255);
        if (f.type == FieldType::Decimal) v = qBound(0, v, 99);
      }
    }
  }

 protected:
  bool removeNow(const R& record) {
    Statement st = statement(kDeleteSlot, [&] {
      return QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(storage_.qualifiedName(table_));
    });
    if (st) {
      st.bindInt(1, record.position);
      const Statement::Step rc = st.step();
      if (rc != Statement::Done) setError(true);
      st.release();
      if (rc == Statement::Done) return true;
    } else {
      setError(true);
    }
    messages_.show(msg::recordNotDeleted(lastError_, fileName()));
    return false;
  }

  // The field rule reads other tables (a location's category), so the check
  // and the write are one transaction: another program cannot delete the
  // category in between. Inside a batch the batch's transaction serves.
  template <class Write>
  bool inOneTransaction(bool showMessages, Write write, bool inserting = true) {
    if (storage_.inTransaction()) return !refusedByFailedTransaction() && write();
    QString err;
    const bool begun = storage_.begin(&err);
    if (begun && !write()) {
      storage_.rollback();
      return false;
    }
    if (begun && storage_.commit(&err)) return true;
    lastError_ = err;
    if (showMessages)
      messages_.show(inserting ? msg::recordInsertError(err)
                               : msg::recordNotUpdated(err, fileName()));
    return false;
  }

  bool change(R& record, const R* asRead, bool showMessages) {
    endUniqueDeferral();  // a changed value would not be in the batch's hashes
    normalise(record);
    if (!checkFields(record, showMessages)) return false;
    if (asRead) {
      auto now = fetchPosition(record.position);
      if (readFailed_) return false;  // shown as the read error
      R was = *asRead;
      normalise(was);
      if (!now || !(*now == was)) {
        if (showMessages) messages_.show(msg::recordChangedByAnother());
        return false;
      }
    }
    Statement st = statement(kUpdateSlot, [&] {
      QStringList sets;
      for (size_t i = 0; i < table_.fields.size(); ++i)
        sets << QStringLiteral("%1 = ?%2").arg(table_.fields[i].name).arg(i + 1);
      return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
          .arg(storage_.qualifiedName(table_), sets.join(QStringLiteral(", ")))
          .arg(table_.fields.size() + 1);
    });
    if (!st) {
      setError(true);
      return showMessages ? reportUpdateFailure(record) : false;
    }
    bindRecord(st, record);
    st.bindInt(static_cast<int>(table_.fields.size()) + 1, record.position);
    const Statement::Step rc = st.step();
    const bool constraint = st.brokeConstraint();
    if (rc != Statement::Done) setError(true);
    st.release();
    if (rc != Statement::Done)
      return showMessages ? reportUpdateFailure(record, constraint) : false;
    return true;
  }

  std::vector<R> read(const KeyRange& range, const R* limitValues, const R* after, bool backwards,
                      int limit) {
    std::vector<R> out;
    visit(range, limitValues, after, backwards, limit, [&out](R&& r) {
      out.push_back(std::move(r));
      return true;
    });
    return out;
  }

  // Hands each record in key order to `take` until it returns false.
  template <class Take>
  void visit(const KeyRange& range, const R* limitValues, const R* after, bool backwards, int limit,
             Take take) {
    visitRows(range, limitValues, after, backwards, limit, {},
              [&take](const Statement& st) { return take(fromRow(st)); });
  }

  // Steps the read in key order (of `columns` when given, else of every
  // field), handing each row to `onRow` until it returns false.
  template <class OnRow>
  void visitRows(const KeyRange& range, const R* limitValues, const R* after, bool backwards,
                 int limit, const QString& columns, OnRow onRow) {
    const KeyDesc& key = table_.key(range.key);
    const quint64 slot =
        columns.isEmpty() ? selectSlot(range, after != nullptr, backwards, limit) : 0;
    auto build = [&] { return selectSql(range, after != nullptr, backwards, limit, columns); };
    // A statement in use by an outer read (take() may read again) is not
    // reset under it: the cache hands out a statement of its own instead.
    Statement st = slot ? statement(slot, build) : statement(build());
    readFailed_ = false;
    if (!st) return reportReadFailure();
    int p = 1;
    for (int i = 0; i < range.rangeComponents && limitValues; ++i)
      bindField(st, p++, *limitValues, key.components[static_cast<size_t>(i)].field);
    if (after) {
      p = static_cast<int>(key.components.size()) + 1;
      for (const auto& c : key.components) bindField(st, p++, *after, c.field);
      st.bindInt(p, after->position);
    }
    bindFilter(st, range.filter);
    const ReadOnceCache readOnce(storage_, table_, range.sortTable);
    Statement::Step rc;
    while ((rc = st.step()) == Statement::Row)
      if (!onRow(st)) {
        rc = Statement::Done;
        break;
      }
    if (rc != Statement::Done) setError();
    st.release();
    if (rc != Statement::Done) reportReadFailure();
  }

  bool add(R& record, bool showMessages) {
    normalise(record);
    if (!checkFields(record, showMessages)) return false;
    Statement st = statement(kInsertSlot, [&] {
      QStringList params;
      for (size_t i = 0; i < table_.fields.size(); ++i) params << QStringLiteral("?%1").arg(i + 1);
      return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(storage_.qualifiedName(table_), columnList(), params.join(QStringLiteral(", ")));
    });
    Statement::Step rc = Statement::Failed;
    bool constraint = false;
    QByteArray unique;
    if (uniqueDeferred()) {
      unique = (record.*std::get<QString R::*>(members<R>()[static_cast<size_t>(uniqueField())]))
                   .toUtf8();
      constraint = uniqueTaken(unique);
      if (constraint) noteUniqueRefusal();
    }
    if (!constraint && st) {
      bindRecord(st, record);
      rc = st.step();
      constraint = st.brokeConstraint();
      if (rc != Statement::Done) setError(true);
      st.release();
    } else if (!constraint) {
      setError(true);
    }
    if (rc == Statement::Done) {
      record.position = lastInsertPosition();
      if (uniqueDeferred()) noteUnique(unique, record.position);
      if (feedingWords()) feedWords(record.position, searchedFields(record));
      countBatchInsert();
      return true;
    }
    if (!showMessages) return false;
    if (constraint) {
      messages_.show(msg::duplicateKey(duplicatedKey(record)));
    } else {
      messages_.show(msg::recordInsertError(lastError_));
    }
    return false;
  }

  // Shows why an update failed; the engine's error is noted (setError) already.
  bool reportUpdateFailure(const R& record, bool constraint = false) {
    if (constraint)
      messages_.show(msg::duplicateKey(duplicatedKey(record)));
    else
      messages_.show(msg::recordNotUpdated(lastError_, fileName()));
    return false;
  }

  // The description of the unique key that another record already holds.
  QString duplicatedKey(const R& record) {
    for (const auto& k : table_.keys) {
      if (!k.unique) continue;
      auto other = fetch(k.name, record);
      if (other && other->position != record.position) return k.description;
    }
    for (const auto& k : table_.keys)
      if (k.unique) return k.description;
    return {};
  }

  void bindField(Statement& st, int param, const R& record, const QString& fieldName) {
    const int i = table_.fieldIndex(fieldName);
    bindMember(st, param, record, members<R>()[static_cast<size_t>(i)]);
  }

  static void bindMember(Statement& st, int param, const R& record, const Member<R>& m) {
    if (auto p = std::get_if<QString R::*>(&m))
      st.bindText(param, record.*(*p));
    else
      st.bindInt(param, record.*std::get<int R::*>(m));
  }

  void bindRecord(Statement& st, const R& record) {
    const auto& m = members<R>();
    for (size_t i = 0; i < m.size(); ++i) bindMember(st, static_cast<int>(i) + 1, record, m[i]);
  }

  static R fromRow(const Statement& st) { return recordFromRow<R>(st); }

  WordIndexFeed::Fields searchedFields(const R& record) const {
    WordIndexFeed::Fields f;
    for (size_t i = 0; i < f.size(); ++i)
      f[i] = (record.*std::get<QString R::*>(members<R>()[wordField(i)])).toUtf8();
    return f;
  }
};

using CategoriesFile = FileManager<CategoryRecord>;
using CatHTMLFile = FileManager<CatHTMLRecord>;
using HistoryFile = FileManager<HistoryRecord>;
using SavedQueriesFile = FileManager<SavedQueryRecord>;
using ConfigurationFile = FileManager<ConfigurationRecord>;
using ImportLocationsFile = FileManager<ImportLocationRecord>;

// Locations checks its one field rule itself: the category must exist.
class LocationsFile : public FileManager<LocationRecord> {
 public:
  LocationsFile(Storage& storage, MessageService& messages);
  int open() override;
  void close() override;
  bool checkFields(const LocationRecord& record, bool showMessage) override;
  bool categoryExists(const QString& category);

 private:
  // Makes again the categories that locations are filed under but the
  // categories file lacks (CategoryRepair.cpp).
  void restoreMissingCategories();
  static constexpr quint64 kCategoryCheckSlot = 8;
  CategoriesFile categories_;
  // Within a batch, which holds the files' write lock, the categories found so far: a batch
  // files thousands of locations under a few categories. Forgotten when a category is changed
  // or deleted, or a transaction rolled back.
  QSet<QString> found_;
  std::pair<int, quint64> foundAt_{-1, 0};
};

}  // namespace bv
