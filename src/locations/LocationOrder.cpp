#include "locations/LocationOrder.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "data/EngineResult.h"
#include "data/FileManager.h"
#include "data/SearchIndex.h"
#include "data/SearchWords.h"
#include "data/StandardMessages.h"
#include "data/StatementCache.h"
#include "data/Storage.h"
#include "data/Text.h"
#include "platform/MessageService.h"

namespace bv {
namespace {

const TableDesc& locationsTable() {
  return LocationRecord::table();
}

// The names come in the order of the table's description, whatever the order in the stored table.
// readRecords adds rowid after them.
QString columnList() {
  QStringList c;
  for (const auto& f : locationsTable().fields) c << f.name;
  return c.join(QStringLiteral(", "));
}

// A field as the order and the comparisons see it: texts without regard to case.
QString compared(const FieldDesc& f) {
  // Conditions, ORDER BY, GROUP BY and the locator's seek share this expression. If the seek
  // compared in another way than the order sorts, its first hit could be the wrong record.
  return f.isText()
             ? f.name + QStringLiteral(" COLLATE ") + QString::fromLatin1(kCaseBlindCollation)
             : f.name;
}

// "a%" for LIKE, with the pattern's own characters escaped.
QString likePrefix(const QString& prefix) {
  QString p = prefix;
  // The backslash goes first, or the ones added for % and _ would be doubled in turn. "5%_a"
  // becomes "5\%\_a%".
  p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return p + QLatin1Char('%');
}

}  // namespace

// The SQL of one order: its conditions with their bound values, its ORDER BY,
// and the prepared page read.
struct LocationOrder::Sql {
  QString table;
  QStringList where;
  std::vector<QVariant> values;  // ?1 .. ?n of `where`
  QString orderBy;
  // The search's condition (its values among `values`): for the full order either through
  // the candidates of its rare words or checked record by record, and for the first rows the
  // candidates read by their row ids or looked for along the order, or checked record by
  // record along the order (SearchPlan).
  QString searchFull, searchAlong, searchByRowIds;
  bool firstByRowIds = false;
  // The candidates are counted before the first rows are read: words excluded or several
  // words wanted may leave few of them, or none.
  bool countCandidates = false;
  // The candidates take too long to read for a window waiting on them.
  bool slowCandidates = false;
  // The full order is the order's key read through, keeping the records found by a read of
  // their own (most records, or too many candidates to sort).
  bool fullInTwoReads = false;
  QString candidates;  // the full-text expression of the candidates
  // Up to this many candidates are read by their row ids for the first rows, and sorted for
  // the full order.
  static constexpr qint64 kFewCandidates = 1500;
  static constexpr qint64 kCheckedCandidates = 40000;
  // The page read, prepared once and kept for the order's life.
  StatementCache pageRead{0};

  QString whereText(const QString& more = {}, const QString& search = {}) const {
    // A search that looks up row ids comes first: the other conditions read the record.
    QStringList parts;
    const bool byRowId =
        search.startsWith(QLatin1String("rowid")) || search.startsWith(QLatin1String("+rowid"));
    if (!search.isEmpty() && byRowId) parts << search;
    parts << where;
    if (!search.isEmpty() && !byRowId) parts << search;
    if (!more.isEmpty()) parts << more;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(" AND ");
  }
  QString fullWhere(const QString& more = {}) const { return whereText(more, searchFull); }
  int nextParam() const { return static_cast<int>(values.size()) + 1; }
  void bindWhere(Statement& st) const {
    for (size_t i = 0; i < values.size(); ++i) st.bindValue(static_cast<int>(i) + 1, values[i]);
  }
};

QVariant locationFieldValue(const LocationRecord& record, const QString& field) {
  const int i = locationsTable().fieldIndex(field);
  if (i < 0) throw UnknownName("field", field);
  // members() is indexed like the table's fields, so both lists must keep the same order. A member
  // is either a text or an int here.
  const auto& m = members<LocationRecord>()[static_cast<size_t>(i)];
  if (auto p = std::get_if<QString LocationRecord::*>(&m)) return record.*(*p);
  return record.*std::get<int LocationRecord::*>(m);
}

LocationOrder::LocationOrder(Storage& storage, MessageService& messages, LocationSort sort,
                             LocationLimits limits, bool quickPlan)
    : storage_(storage),
      messages_(messages),
      sort_(std::move(sort)),
      limits_(std::move(limits)),
      sql_(std::make_unique<Sql>()) {
  const TableDesc& t = locationsTable();
  sql_->table = storage_.qualifiedName(t);
  if (limits_.category) {
    sql_->where << QStringLiteral("%1 = ?%2")
                       .arg(compared(t.field(QStringLiteral("Category"))))
                       .arg(sql_->nextParam());
    sql_->values.push_back(fieldText(*limits_.category, t.field(QStringLiteral("Category")).width));
  }
  if (!limits_.filterField.isEmpty()) {
    const FieldDesc& f = t.field(limits_.filterField);
    sql_->where << QStringLiteral("%1 = ?%2").arg(compared(f)).arg(sql_->nextParam());
    sql_->values.push_back(f.isText() ? QVariant(fieldText(limits_.filterValue.toString(), f.width))
                                      : QVariant(limits_.filterValue.toLongLong()));
  }
  if (!limits_.query.isEmpty()) {
    // The filter's :f1, :f2, ... become the next numbered parameters.
    const int base = sql_->nextParam() - 1;
    const QString text = limits_.query.sql();
    static const QRegularExpression named(QStringLiteral(":f(\\d+)"));
    QString renumbered;
    qsizetype from = 0;
    for (auto it = named.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      renumbered += text.mid(from, m.capturedStart() - from);
      renumbered += QStringLiteral("?%1").arg(base + m.captured(1).toInt());
      from = m.capturedEnd();
    }
    renumbered += text.mid(from);
    sql_->where << QStringLiteral("(%1)").arg(renumbered);
    for (const QVariant& v : limits_.query.values()) sql_->values.push_back(v);
  }
  const SearchWords words = SearchWords::parse(limits_.search);
  if (!words.isEmpty()) addSearch(words, quickPlan);
  const QString rowid = sort_.descending ? QStringLiteral("rowid DESC") : QStringLiteral("rowid");
  if (!sort_.key.isEmpty()) {
    const KeyDesc& key = t.key(sort_.key);
    sql_->orderBy = keyOrderSql(t, key, sort_.descending) +
                    (t.isTotalOrder(key) ? QString() : QStringLiteral(", ") + rowid);
  } else {
    sql_->orderBy = compared(t.field(sort_.field)) +
                    (sort_.descending ? QStringLiteral(" DESC, ") : QStringLiteral(", ")) + rowid;
  }
}

LocationOrder::~LocationOrder() = default;

void LocationOrder::addSearch(const SearchWords& words, bool quickPlan) {
  // ?p: the full-text expression of the candidates, ?p+1: the search for the check of a record.
  const int p = sql_->nextParam();
  const SearchPlan plan = planSearch(storage_, words, quickPlan);
  QStringList fields;
  for (const char* f : kSearchedFields) fields << QString::fromLatin1(f);
  const QString check = QStringLiteral("%1(?%2, %3)")
                            .arg(QLatin1String(kWordsFunction))
                            .arg(p + 1)
                            .arg(fields.join(QStringLiteral(", ")));
  const QString candidates =
      QStringLiteral("rowid IN (SELECT docid FROM %1 WHERE %2 MATCH ?%3) AND %4")
          .arg(searchIndexName(), searchIndexTable())
          .arg(p)
          .arg(check);
  Sql& q = *sql_;
  if (plan.candidates) {
    // A few candidates are read by their row ids; more are looked for along the order's key
    // (the unary plus keeps the engine from reading them by row id), which finds the first
    // screen of them after a short walk of its index and reads only those records.
    q.candidates = *plan.candidates;
    q.searchByRowIds = candidates;
    q.searchAlong = QLatin1Char('+') + candidates;
    q.firstByRowIds = plan.documents <= Sql::kFewCandidates;
    q.countCandidates = !q.firstByRowIds && (words.wanted.size() > 1 || !words.excluded.empty());
    q.slowCandidates = plan.slowCandidates;
  } else {
    q.searchAlong = check;
  }
  // The full order sorts a few thousand candidates; more records are found by a read of
  // their own, in the table's order, and kept as the order's key is read through.
  q.searchFull = plan.candidates ? candidates : check;
  q.fullInTwoReads = !plan.candidates || plan.documents > Sql::kCheckedCandidates;
  q.values.push_back(plan.candidates.value_or(QString()));
  q.values.push_back(limits_.search);
}

std::optional<qint64> LocationOrder::countCandidates(qint64 most, int* resultCode) {
  Statement st = storage_.prepare(
      QStringLiteral("SELECT count(*) FROM (SELECT docid FROM %1 WHERE %2 MATCH ?1 LIMIT %3)")
          .arg(searchIndexName(), searchIndexTable())
          .arg(most + 1));
  if (!st) return std::nullopt;
  st.bindText(1, sql_->candidates);
  const Statement::Step rc = st.step();
  *resultCode = st.resultCode();
  if (rc != Statement::Row) return std::nullopt;
  return st.columnInt(0);
}

bool LocationOrder::takeSnapshot() {
  ids_.clear();
  Statement::Step rc = Statement::Failed;
  if (sql_->fullInTwoReads && !sort_.key.isEmpty()) {
    rc = takeSnapshotInTwoReads();
  } else {
    // Under a query the table is read through and the matches sorted: walking
    // the order's index instead looks up every record of the table in turn
    // (about 100 ms at 100,000 locations against 10 ms for a query of 1%).
    const QString scan = limits_.query.isEmpty() && limits_.search.isEmpty()
                             ? QString()
                             : QStringLiteral(" NOT INDEXED");
    Statement st = storage_.prepare(QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY %4")
                                        .arg(sql_->table, scan, sql_->fullWhere(), sql_->orderBy));
    if (st) {
      sql_->bindWhere(st);
      while ((rc = st.step()) == Statement::Row) ids_.push_back(st.columnInt(0));
    }
  }
  if (rc == Statement::Done) return true;
  ids_.clear();
  messages_.show(
      msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(locationsTable())));
  return false;
}

Statement::Step LocationOrder::takeSnapshotInTwoReads() {
  // The records found, in the table's own order (a read through the table, or the
  // candidates by their row ids), then the order's key read through (its index alone), keeping
  // those: no sort of a million records.
  std::vector<qint64> found;
  Statement st = storage_.prepare(
      QStringLiteral("SELECT rowid FROM %1%2").arg(sql_->table, sql_->fullWhere()));
  if (!st) return Statement::Failed;
  sql_->bindWhere(st);
  Statement::Step rc;
  while ((rc = st.step()) == Statement::Row) found.push_back(st.columnInt(0));
  if (rc != Statement::Done) return rc;
  if (found.empty()) return Statement::Done;
  std::sort(found.begin(), found.end());
  // Row ids of a table that was never emptied run from 1 to about its size: a bit for each.
  const qint64 least = found.front(), most = found.back();
  const bool dense = most - least < (qint64(1) << 28);
  std::vector<bool> bits;
  if (dense) {
    bits.assign(static_cast<size_t>(most - least + 1), false);
    for (qint64 id : found) bits[static_cast<size_t>(id - least)] = true;
  }
  auto kept = [&](qint64 id) {
    if (id < least || id > most) return false;
    return dense ? bits[static_cast<size_t>(id - least)]
                 : std::binary_search(found.begin(), found.end(), id);
  };
  Statement walk = storage_.prepare(
      QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(sql_->table, sql_->orderBy));
  if (!walk) return Statement::Failed;
  ids_.reserve(found.size());
  while ((rc = walk.step()) == Statement::Row) {
    const qint64 id = walk.columnInt(0);
    if (kept(id)) ids_.push_back(id);
  }
  return rc;
}

std::vector<qint64> LocationOrder::readFirst(int count, int steps, bool* withinSteps, int ms) {
  if (withinSteps) *withinSteps = true;
  std::vector<qint64> ids;
  // Candidates slow to read are left to a reader that does not hold the window.
  if (ms > 0 && sql_->slowCandidates) {
    if (withinSteps) *withinSteps = false;
    return {};
  }
  // A search checked record by record along the order finds a first screen of common words
  // at once, and of rarer ones after a long walk: that is soon left to the other reader, which
  // weighs every word and reads the candidates of the rare ones.
  if (ms > 0 && !sql_->searchAlong.isEmpty() && sql_->candidates.isEmpty())
    ms = qMin(ms, kCheckedAlongMs);
  bool byRowIds = sql_->firstByRowIds;
  if (sql_->countCandidates) {
    if (ms > 0)
      storage_.limitTime(ms, steps / 100, steps);
    else
      storage_.limitWork(steps);
    int code = 0;
    const auto candidates = countCandidates(Sql::kFewCandidates, &code);
    storage_.limitWork(0);
    if (!candidates) {
      if (interrupted(code)) {
        if (withinSteps) *withinSteps = false;
        return {};
      }
      messages_.show(msg::recordRetrievalError(storage_.lastErrorText(),
                                               storage_.displayName(locationsTable())));
      return {};
    }
    if (*candidates == 0) return {};
    byRowIds = *candidates <= Sql::kFewCandidates;
  }
  // A search's candidates are looked up by their row ids and sorted; anything else is read
  // along the order.
  const QString scan = byRowIds ? QStringLiteral(" NOT INDEXED") : QString();
  const QString& search = byRowIds ? sql_->searchByRowIds : sql_->searchAlong;
  Statement st =
      storage_.prepare(QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY %4 LIMIT %5")
                           .arg(sql_->table, scan, sql_->whereText({}, search), sql_->orderBy)
                           .arg(count));
  Statement::Step rc = Statement::Failed;
  if (st) {
    sql_->bindWhere(st);
    if (ms > 0)
      storage_.limitTime(ms, steps / 100, steps);
    else
      storage_.limitWork(steps);
    while ((rc = st.step()) == Statement::Row) ids.push_back(st.columnInt(0));
    storage_.limitWork(0);
  }
  if (rc == Statement::Done) return ids;
  if (interrupted(st.resultCode())) {
    if (withinSteps) *withinSteps = false;
    return ids;
  }
  messages_.show(
      msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(locationsTable())));
  return {};
}

std::vector<LocationRecord> LocationOrder::readRecords(const qint64* ids, int count) {
  // A request beyond the page is cut, not refused: asking for 100 ids reads the first 64. A
  // negative count reads none.
  count = qBound(0, count, kPageSize);
  std::vector<LocationRecord> out;
  if (count == 0) return out;
  Statement st = sql_->pageRead.numbered(storage_.handle(), 1, [&] {
    QStringList params;
    for (int i = 1; i <= kPageSize; ++i) params << QStringLiteral("?%1").arg(i);
    return QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid IN (%3)")
        .arg(columnList(), sql_->table, params.join(", "));
  });
  ++pageReads_;
  Statement::Step rc = Statement::Failed;
  // IN returns rows in no promised order, so they are gathered by row id and then put out in the
  // order of `ids`.
  QHash<qint64, LocationRecord> byId;
  if (st) {
    // The unused placeholders are NULL (the cache clears the binds) and match nothing.
    for (int i = 0; i < count; ++i) st.bindInt(i + 1, ids[i]);
    while ((rc = st.step()) == Statement::Row) {
      LocationRecord r = recordFromRow<LocationRecord>(st);
      byId.insert(r.position, std::move(r));
    }
    st.release();
  }
  if (rc != Statement::Done) {
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(),
                                             storage_.displayName(locationsTable())));
    return out;
  }
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto it = byId.find(ids[i]);
    if (it != byId.end()) out.push_back(std::move(*it));
  }
  return out;
}

QStringList LocationOrder::orderFields() const {
  QStringList fields;
  if (sort_.key.isEmpty()) {
    fields << sort_.field;
  } else {
    for (const auto& c : locationsTable().key(sort_.key).components) fields << c.field;
  }
  return fields;
}

QString LocationOrder::locatorField() const {
  // An order on Category and then Description, limited to one category, gives Description, since
  // all rows share the category. When the limits fix every field, the first one is used.
  const QStringList fields = orderFields();
  for (const QString& f : fields) {
    const bool fixed =
        (limits_.category && f.compare(QStringLiteral("Category"), Qt::CaseInsensitive) == 0) ||
        (!limits_.filterField.isEmpty() &&
         f.compare(limits_.filterField, Qt::CaseInsensitive) == 0);
    if (!fixed) return f;
  }
  return fields.front();
}

std::optional<qint64> LocationOrder::locate(const QString& prefix) {
  if (prefix.isEmpty()) return std::nullopt;
  const TableDesc& t = locationsTable();
  const FieldDesc& f = t.field(locatorField());
  if (f.type == FieldType::Date || f.type == FieldType::Time) return std::nullopt;
  // An ascending text order seeks in its key to the first value at or after
  // the prefix; any other order reads along until a value begins with it.
  bool descending = sort_.descending;
  if (!sort_.key.isEmpty())
    for (const auto& c : t.key(sort_.key).components)
      if (c.field == f.name) descending = c.descending != sort_.descending;
  const bool seek = f.isText() && !descending;
  const int p = sql_->nextParam();
  const QString condition =
      seek ? QStringLiteral("%1 >= ?%2").arg(compared(f)).arg(p)
           : QStringLiteral("CAST(%1 AS TEXT) LIKE ?%2 ESCAPE '\\'").arg(f.name).arg(p);
  Statement st =
      storage_.prepare(QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY %4 LIMIT 1")
                           .arg(f.name, sql_->table, sql_->fullWhere(condition), sql_->orderBy));
  if (!st) {
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
    return std::nullopt;
  }
  sql_->bindWhere(st);
  st.bindText(p, seek ? prefix : likePrefix(prefix));
  const Statement::Step rc = st.step();
  if (rc == Statement::Row) {
    const qint64 id = st.columnInt(0);
    const QString value = st.columnValue(1).toString();
    if (!seek || equalsCaseBlind(value.left(prefix.size()), prefix)) return id;
    return std::nullopt;
  }
  if (rc != Statement::Done)
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
  return std::nullopt;
}

bool LocationOrder::orderMayChange(const LocationRecord& before,
                                   const LocationRecord& after) const {
  // Any field may take a record into or out of a query or a search.
  if (!limits_.query.isEmpty() || !limits_.search.isEmpty()) return true;
  QStringList fields = orderFields();
  if (limits_.category) fields << QStringLiteral("Category");
  if (!limits_.filterField.isEmpty()) fields << limits_.filterField;
  for (const QString& f : fields)
    if (locationFieldValue(before, f) != locationFieldValue(after, f)) return true;
  return false;
}

std::vector<std::pair<QVariant, qint64>> LocationOrder::countBy(const QString& field) {
  const TableDesc& t = locationsTable();
  const FieldDesc& f = t.field(field);
  std::vector<std::pair<QVariant, qint64>> counts;
  Statement st =
      storage_.prepare(QStringLiteral("SELECT %1, COUNT(*) FROM %2%3 GROUP BY %4 ORDER BY %4")
                           .arg(f.name, sql_->table, sql_->fullWhere(), compared(f)));
  Statement::Step rc = Statement::Failed;
  if (st) {
    sql_->bindWhere(st);
    while ((rc = st.step()) == Statement::Row)
      counts.emplace_back(st.columnValue(0), st.columnInt(1));
  }
  if (rc != Statement::Done)
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
  return counts;
}

}  // namespace bv
