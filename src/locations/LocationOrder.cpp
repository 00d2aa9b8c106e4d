#include "locations/LocationOrder.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "data/StandardMessages.h"
#include "data/Storage.h"
#include "data/Text.h"
#include "platform/MessageService.h"

namespace bv {
namespace {

const TableDesc& locationsTable() {
  return LocationRecord::table();
}

// A prepared statement, finalised when it goes.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st_, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(st_);
      st_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(Statement&& other) noexcept : st_(std::exchange(other.st_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(st_, other.st_);
    return *this;
  }
  sqlite3_stmt* get() const { return st_; }
  explicit operator bool() const { return st_ != nullptr; }

 private:
  sqlite3_stmt* st_ = nullptr;
};

void bindValue(sqlite3_stmt* st, int param, const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    const QByteArray b = value.toString().toUtf8();
    sqlite3_bind_text(st, param, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int64(st, param, value.toLongLong());
  }
}

QVariant columnValue(sqlite3_stmt* st, int column) {
  if (sqlite3_column_type(st, column) == SQLITE_INTEGER) return sqlite3_column_int64(st, column);
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                           sqlite3_column_bytes(st, column));
}

// A record from a row of "SELECT <every field>, rowid".
LocationRecord recordFromRow(sqlite3_stmt* st) {
  LocationRecord r;
  const auto& m = members<LocationRecord>();
  const int n = static_cast<int>(m.size());
  for (int i = 0; i < n; ++i) {
    if (auto p = std::get_if<QString LocationRecord::*>(&m[static_cast<size_t>(i)]))
      r.*(*p) = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i));
    else
      r.*std::get<int LocationRecord::*>(m[static_cast<size_t>(i)]) = sqlite3_column_int(st, i);
  }
  r.position = sqlite3_column_int64(st, n);
  return r;
}

QString columnList() {
  QStringList c;
  for (const auto& f : locationsTable().fields) c << f.name;
  return c.join(QStringLiteral(", "));
}

// A field as the order and the comparisons see it: texts without regard to case.
QString compared(const FieldDesc& f) {
  return f.isText()
             ? f.name + QStringLiteral(" COLLATE ") + QString::fromLatin1(kCaseBlindCollation)
             : f.name;
}

// "a%" for LIKE, with the pattern's own characters escaped.
QString likePrefix(const QString& prefix) {
  QString p = prefix;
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
  Statement page;

  QString whereText(const QString& more = {}) const {
    QStringList parts = where;
    if (!more.isEmpty()) parts << more;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(" AND ");
  }
  int nextParam() const { return static_cast<int>(values.size()) + 1; }
  void bindWhere(sqlite3_stmt* st) const {
    for (size_t i = 0; i < values.size(); ++i) bindValue(st, static_cast<int>(i) + 1, values[i]);
  }
};

QVariant locationFieldValue(const LocationRecord& record, const QString& field) {
  const int i = locationsTable().fieldIndex(field);
  if (i < 0) throw UnknownName("field", field);
  const auto& m = members<LocationRecord>()[static_cast<size_t>(i)];
  if (auto p = std::get_if<QString LocationRecord::*>(&m)) return record.*(*p);
  return record.*std::get<int LocationRecord::*>(m);
}

LocationOrder::LocationOrder(Storage& storage, MessageService& messages, LocationSort sort,
                             LocationLimits limits)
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

bool LocationOrder::takeSnapshot() {
  ids_.clear();
  // Under a query the table is read through and the matches sorted: walking
  // the order's index instead looks up every record of the table in turn
  // (about 100 ms at 100,000 locations against 10 ms for a query of 1%).
  const QString scan = limits_.query.isEmpty() ? QString() : QStringLiteral(" NOT INDEXED");
  Statement st(storage_.handle(), QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY %4")
                                      .arg(sql_->table, scan, sql_->whereText(), sql_->orderBy));
  int rc = SQLITE_ERROR;
  if (st) {
    sql_->bindWhere(st.get());
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
      ids_.push_back(sqlite3_column_int64(st.get(), 0));
  }
  if (rc == SQLITE_DONE) return true;
  ids_.clear();
  messages_.show(
      msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(locationsTable())));
  return false;
}

std::vector<LocationRecord> LocationOrder::readRecords(const qint64* ids, int count) {
  count = qBound(0, count, kPageSize);
  std::vector<LocationRecord> out;
  if (count == 0) return out;
  if (!sql_->page) {
    QStringList params;
    for (int i = 1; i <= kPageSize; ++i) params << QStringLiteral("?%1").arg(i);
    sql_->page =
        Statement(storage_.handle(), QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid IN (%3)")
                                         .arg(columnList(), sql_->table, params.join(", ")));
  }
  ++pageReads_;
  sqlite3_stmt* st = sql_->page.get();
  int rc = SQLITE_ERROR;
  QHash<qint64, LocationRecord> byId;
  if (st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);  // unused placeholders are NULL and match nothing
    for (int i = 0; i < count; ++i) sqlite3_bind_int64(st, i + 1, ids[i]);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      LocationRecord r = recordFromRow(st);
      byId.insert(r.position, std::move(r));
    }
    sqlite3_reset(st);
  }
  if (rc != SQLITE_DONE) {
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
  Statement st(storage_.handle(),
               QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY %4 LIMIT 1")
                   .arg(f.name, sql_->table, sql_->whereText(condition), sql_->orderBy));
  if (!st) {
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
    return std::nullopt;
  }
  sql_->bindWhere(st.get());
  bindValue(st.get(), p, seek ? prefix : likePrefix(prefix));
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    const qint64 id = sqlite3_column_int64(st.get(), 0);
    const QString value = columnValue(st.get(), 1).toString();
    if (!seek || equalsCaseBlind(value.left(prefix.size()), prefix)) return id;
    return std::nullopt;
  }
  if (rc != SQLITE_DONE)
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
  return std::nullopt;
}

bool LocationOrder::orderMayChange(const LocationRecord& before,
                                   const LocationRecord& after) const {
  // Any field may take a record into or out of a query.
  if (!limits_.query.isEmpty()) return true;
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
  Statement st(storage_.handle(),
               QStringLiteral("SELECT %1, COUNT(*) FROM %2%3 GROUP BY %4 ORDER BY %4")
                   .arg(f.name, sql_->table, sql_->whereText(), compared(f)));
  int rc = SQLITE_ERROR;
  if (st) {
    sql_->bindWhere(st.get());
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
      counts.emplace_back(columnValue(st.get(), 0), sqlite3_column_int64(st.get(), 1));
  }
  if (rc != SQLITE_DONE)
    messages_.show(msg::recordRetrievalError(storage_.lastErrorText(), storage_.displayName(t)));
  return counts;
}

}  // namespace bv
