#pragma once
#include <sqlite3.h>

#include <optional>
#include <vector>

#include "data/Records.h"
#include "data/StandardMessages.h"
#include "data/TableManager.h"
#include "data/Text.h"

namespace bv {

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
    sqlite3_stmt* st = statement(QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid = ?1")
                                     .arg(columnList(), storage_.qualifiedName(table_)));
    readFailed_ = false;
    std::optional<R> r;
    int rc = SQLITE_ERROR;
    if (st) {
      sqlite3_bind_int64(st, 1, position);
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) r = fromRow(st);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) setError();
      sqlite3_reset(st);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportReadFailure();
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
    return removeNow(record);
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
    sqlite3_stmt* st = statement(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(storage_.qualifiedName(table_)));
    if (st) {
      sqlite3_bind_int64(st, 1, record.position);
      const int rc = sqlite3_step(st);
      sqlite3_reset(st);
      if (rc == SQLITE_DONE) return true;
    }
    setError();
    messages_.show(msg::recordNotDeleted(lastError_, fileName()));
    return false;
  }

  // The field rule reads other tables (a location's category), so the check
  // and the write are one transaction: another program cannot delete the
  // category in between. Inside a batch the batch's transaction serves.
  template <class Write>
  bool inOneTransaction(bool showMessages, Write write, bool inserting = true) {
    if (storage_.inTransaction()) return write();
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
    QStringList sets;
    for (size_t i = 0; i < table_.fields.size(); ++i)
      sets << QStringLiteral("%1 = ?%2").arg(table_.fields[i].name).arg(i + 1);
    sqlite3_stmt* st =
        statement(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                      .arg(storage_.qualifiedName(table_), sets.join(QStringLiteral(", ")))
                      .arg(table_.fields.size() + 1));
    if (!st) return showMessages ? reportUpdateFailure(record) : false;
    bindRecord(st, record);
    sqlite3_bind_int64(st, static_cast<int>(table_.fields.size()) + 1, record.position);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return showMessages ? reportUpdateFailure(record) : (setError(), false);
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
    const KeyDesc& key = table_.key(range.key);
    const quint64 slot = selectSlot(range, after != nullptr, backwards, limit);
    auto build = [&] { return selectSql(range, after != nullptr, backwards, limit); };
    sqlite3_stmt* st = slot ? statement(slot, build) : statement(build());
    readFailed_ = false;
    if (!st) return reportReadFailure();
    int p = 1;
    for (int i = 0; i < range.rangeComponents && limitValues; ++i)
      bindField(st, p++, *limitValues, key.components[static_cast<size_t>(i)].field);
    if (after) {
      p = static_cast<int>(key.components.size()) + 1;
      for (const auto& c : key.components) bindField(st, p++, *after, c.field);
      sqlite3_bind_int64(st, p, after->position);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      if (!take(fromRow(st))) {
        rc = SQLITE_DONE;
        break;
      }
    if (rc != SQLITE_DONE) setError();
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) reportReadFailure();
  }

  bool add(R& record, bool showMessages) {
    normalise(record);
    if (!checkFields(record, showMessages)) return false;
    QStringList params;
    for (size_t i = 0; i < table_.fields.size(); ++i) params << QStringLiteral("?%1").arg(i + 1);
    sqlite3_stmt* st = statement(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(storage_.qualifiedName(table_), columnList(), params.join(QStringLiteral(", "))));
    int rc = SQLITE_ERROR;
    if (st) {
      bindRecord(st, record);
      rc = sqlite3_step(st);
      if (rc != SQLITE_DONE) setError();
      sqlite3_reset(st);
    }
    if (rc == SQLITE_DONE) {
      record.position = sqlite3_last_insert_rowid(storage_.handle());
      countBatchInsert();
      return true;
    }
    if (!showMessages) return false;
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
      messages_.show(msg::duplicateKey(duplicatedKey(record)));
    } else {
      messages_.show(msg::recordInsertError(lastError_));
    }
    return false;
  }

  bool reportUpdateFailure(const R& record) {
    setError();
    if ((storage_.lastErrorCode() & 0xff) == SQLITE_CONSTRAINT)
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

  void bindField(sqlite3_stmt* st, int param, const R& record, const QString& fieldName) {
    const int i = table_.fieldIndex(fieldName);
    bindMember(st, param, record, members<R>()[static_cast<size_t>(i)]);
  }

  static void bindMember(sqlite3_stmt* st, int param, const R& record, const Member<R>& m) {
    if (auto p = std::get_if<QString R::*>(&m)) {
      const QString& text = record.*(*p);
      if (text.isEmpty()) {  // most fields of most records: no copy to make
        sqlite3_bind_text(st, param, "", 0, SQLITE_STATIC);
        return;
      }
      const QByteArray b = text.toUtf8();
      sqlite3_bind_text(st, param, b.constData(), b.size(), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(st, param, record.*std::get<int R::*>(m));
    }
  }

  void bindRecord(sqlite3_stmt* st, const R& record) {
    const auto& m = members<R>();
    for (size_t i = 0; i < m.size(); ++i) bindMember(st, static_cast<int>(i) + 1, record, m[i]);
  }

  static R fromRow(sqlite3_stmt* st) {
    R r;
    const auto& m = members<R>();
    const int n = static_cast<int>(m.size());
    for (int i = 0; i < n; ++i) {
      if (auto p = std::get_if<QString R::*>(&m[static_cast<size_t>(i)])) {
        r.*(*p) = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                    sqlite3_column_bytes(st, i));
      } else {
        r.*std::get<int R::*>(m[static_cast<size_t>(i)]) = sqlite3_column_int(st, i);
      }
    }
    r.position = sqlite3_column_int64(st, n);
    return r;
  }
};

using CategoriesFile = FileManager<CategoryRecord>;
using CatHTMLFile = FileManager<CatHTMLRecord>;
using HistoryFile = FileManager<HistoryRecord>;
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
};

}  // namespace bv
