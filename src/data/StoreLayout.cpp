// The layout of the table files: making a table and its keys, upgrading an
// older structure, and checking and rebuilding the keys.
#include <sqlite3.h>

#include <QStringList>

#include "data/EngineResult.h"
#include "data/FileIntegrity.h"
#include "data/SearchIndex.h"
#include "data/Storage.h"
#include "data/StoreParts.h"

namespace bv {
namespace {

using store::scalar;

QString columnType(const FieldDesc& f) {
  return f.isText() ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

QString indexName(const TableDesc& t, const KeyDesc& k) {
  return t.sqlName + QLatin1Char('_') + k.name;
}

}  // namespace

QString keyOrderSql(const TableDesc& table, const KeyDesc& key, bool reverse) {
  QStringList parts;
  for (const auto& c : key.components) {
    const FieldDesc& f = table.field(c.field);
    QString s = f.name;
    if (f.isText() && key.caseBlind)
      s += QStringLiteral(" COLLATE ") + QString::fromLatin1(kCaseBlindCollation);
    if (c.descending != reverse) s += QStringLiteral(" DESC");
    parts << s;
  }
  return parts.join(QStringLiteral(", "));
}

int Storage::storedVersion(const TableDesc& table) {
  const QString schema = schemaOf(table);
  qint64 has = 0;
  if (!scalar(db_,
              QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE name='_Structure'")
                  .arg(schema),
              &has))
    return kVersionUnread;
  if (!has) return -1;
  Statement st =
      prepare(QStringLiteral("SELECT Version FROM %1._Structure WHERE TableName=?1").arg(schema));
  Statement::Step rc = Statement::Failed;
  if (st) {
    st.bindText(1, table.sqlName);
    rc = st.step();
  }
  return rc == Statement::Row    ? static_cast<int>(st.columnInt(0))
         : rc == Statement::Done ? -1
                                 : kVersionUnread;
}

bool Storage::createTable(const TableDesc& table, QString* errorText) {
  QStringList cols;
  for (const auto& f : table.fields)
    cols << QStringLiteral("%1 %2 NOT NULL DEFAULT %3")
                .arg(f.name, columnType(f), f.isText() ? "''" : "0");
  const QString schema = schemaOf(table);
  return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (%3)")
                  .arg(schema, table.sqlName, cols.join(QStringLiteral(", "))),
              errorText) &&
         ensureKeys(table, errorText);
}

bool Storage::buildKeys(const TableDesc& table, QString* errorText, bool words) {
  qint64 records = 0;
  scalar(db_, QStringLiteral("SELECT max(rowid) FROM %1").arg(qualifiedName(table)), &records);
  sortInMemory(records <= kMostRecordsSortedInMemory);
  const bool ok = ensureKeys(table, errorText) &&
                  (!words || !isSearchedTable(table) || rebuildSearchIndex(*this, errorText));
  sortInMemory(false);
  return ok;
}

bool Storage::ensureKeys(const TableDesc& table, QString* errorText) {
  for (const auto& k : table.keys) {
    // Only a key that carries fields can have been made differently by an earlier build.
    const int held = k.carried.empty() ? keyColumns(k) : indexColumns(table, k);
    if (held > 0 && held != keyColumns(k) && !remakeKey(table, k, errorText)) return false;
    if (!createKey(table, k, errorText)) return false;
  }
  return true;
}

bool Storage::remakeKey(const TableDesc& table, const KeyDesc& k, QString* errorText) {
  // A key whose index an earlier build made without the fields it now
  // carries is made again, once: looked at again under the write lock, since
  // another program may just have done it.
  if (!begin(errorText)) return false;
  const bool ok =
      indexColumns(table, k) == keyColumns(k) ||
      (exec(QStringLiteral("DROP INDEX %1.%2").arg(schemaOf(table), indexName(table, k)),
            errorText) &&
       createKey(table, k, errorText));
  if (ok && commit(errorText)) return true;
  if (inTransaction()) rollback();
  return false;
}

bool Storage::createKey(const TableDesc& table, const KeyDesc& k, QString* errorText) {
  QString columns = keyOrderSql(table, k);
  for (const QString& f : k.carried) columns += QStringLiteral(", ") + table.field(f).name;
  return exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4(%5)")
                  .arg(k.unique ? QStringLiteral("UNIQUE ") : QString(), schemaOf(table),
                       indexName(table, k), table.sqlName, columns),
              errorText);
}

int Storage::keyColumns(const KeyDesc& k) {
  return static_cast<int>(k.components.size() + k.carried.size());
}

int Storage::indexColumns(const TableDesc& table, const KeyDesc& k) {
  Statement st =
      prepare(QStringLiteral("PRAGMA %1.index_info(%2)").arg(schemaOf(table), indexName(table, k)));
  if (!st) return -1;
  int n = 0;
  while (st.step() == Statement::Row) ++n;
  return n > 0 ? n : -1;  // -1: no such index yet
}

bool Storage::dropDuplicateKeys(const TableDesc& table, QString* errorText) {
  if (isSearchedTable(table) && !suspendSearchIndex(*this, errorText)) return false;
  for (const auto& k : table.keys)
    if (!k.unique &&
        !exec(
            QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schemaOf(table), indexName(table, k)),
            errorText))
      return false;
  return true;
}

bool Storage::dropKey(const TableDesc& table, const KeyDesc& key, QString* errorText) {
  return exec(
      QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schemaOf(table), indexName(table, key)),
      errorText);
}

Storage::Opened Storage::prepareTable(const TableDesc& table, bool create) {
  const QString schema = schemaOf(table);
  const bool ro = isReadOnly(table);
  QString err;

  // Another program may have made the table since the file was attached; the
  // engine's picture of the file's schema is brought up to date by a read
  // (which checks the schema's version) before the columns are looked at.
  scalar(db_, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema), nullptr);

  // The columns the file holds, in order.
  std::vector<std::pair<QString, QString>> stored;
  {
    Statement st = prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table.sqlName));
    if (!st) return Opened::failed(sqlite3_errcode(db_), lastErrorText());
    while (st.step() == Statement::Row)
      stored.emplace_back(st.columnText(1), st.columnText(2).toUpper());
    const int rc = st.resultCode();
    st.release();
    if (rc != SQLITE_DONE) return Opened::failed(rc, lastErrorText());
  }

  const QString versionSql = QStringLiteral(
                                 "CREATE TABLE IF NOT EXISTS %1._Structure(TableName TEXT PRIMARY "
                                 "KEY, Version INTEGER NOT NULL);"
                                 "INSERT OR REPLACE INTO %1._Structure VALUES('%2', %3)")
                                 .arg(schema, table.sqlName)
                                 .arg(table.version);

  if (stored.empty()) {
    if (ro || !create) return store::fileNotFound();
    // Another program making the same file at the same moment holds it for a
    // while: that is a file in use (tried again), not a failure.
    auto failed = [this](const QString& e) { return Opened::failed(lastExecCode_, e); };
    if (!begin(&err)) return failed(err);
    if (!createTable(table, &err) || !exec(versionSql, &err) ||
        (isSearchedTable(table) && !ensureSearchIndex(*this, &err))) {
      const Opened o = failed(err);
      rollback();
      return o;
    }
    if (!commit(&err)) return failed(err);
    checked_.insert(schema + table.sqlName);
    return {};
  }

  // Compare the stored layout with the declared one.
  const int version = storedVersion(table);
  if (version == kVersionUnread) return Opened::failed(sqlite3_errcode(db_), lastErrorText());
  bool same = stored.size() == table.fields.size();
  for (size_t i = 0; same && i < stored.size(); ++i)
    same = stored[i].first.compare(table.fields[i].name, Qt::CaseInsensitive) == 0 &&
           stored[i].second == columnType(table.fields[i]);
  if (!same || version != table.version) {
    // An older structure is brought to the declared one: the fields it lacks
    // are added with empty values. Anything else is a layout this program
    // does not know.
    bool upgradable = version < table.version && !ro;
    for (const auto& [name, type] : stored)
      if (table.fieldIndex(name) < 0 || columnType(table.field(name)) != type) upgradable = false;
    if (!upgradable)
      return {kInvalidDeclaration, QStringLiteral("Invalid Record Declaration (47)")};
    if (!begin(&err)) return Opened::failed(lastExecCode_, err);
    bool ok = true;
    for (const auto& f : table.fields) {
      bool present = false;
      for (const auto& s : stored)
        present = present || s.first.compare(f.name, Qt::CaseInsensitive) == 0;
      if (!present)
        ok = ok &&
             exec(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4 NOT NULL DEFAULT %5")
                      .arg(schema, table.sqlName, f.name, columnType(f), f.isText() ? "''" : "0"),
                  &err);
    }
    ok = ok && ensureKeys(table, &err) && exec(versionSql, &err) &&
         (!isSearchedTable(table) || ensureSearchIndex(*this, &err));
    if (!ok) {
      const int code = lastExecCode_;
      rollback();
      return Opened::failed(code, err);
    }
    if (!commit(&err)) return Opened::failed(lastExecCode_, err);
  } else if (!ro && (!ensureKeys(table, &err) ||
                     (isSearchedTable(table) && !ensureSearchIndex(*this, &err)))) {
    return Opened::failed(lastExecCode_, err);
  }

  // Once per run and table: every key must hold exactly the table's records.
  if (checked_.insert(schema + table.sqlName).second) {
    Opened o = checkKeys(table);
    if (o.result != kOpened) checked_.erase(schema + table.sqlName);
    return o;
  }
  return {};
}

Storage::Opened Storage::checkKeys(const TableDesc& table) {
  // The records and every key's entries are counted by one statement, so all
  // counts come from the same state of the file, even while other programs
  // commit to it; a file busy with another program's commit is in use, not
  // damaged.
  QStringList counts{QStringLiteral("(SELECT count(*) FROM %1 NOT INDEXED WHERE rowid IS NOT NULL)")
                         .arg(qualifiedName(table))};
  for (const auto& k : table.keys)
    counts << QStringLiteral("(SELECT count(*) FROM %1 INDEXED BY %2)")
                  .arg(qualifiedName(table), indexName(table, k));
  const Opened invalid{kKeysInvalid, QStringLiteral("Key File Must Be Rebuilt (46)")};
  Statement st = prepare(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")));
  if (!st) {
    if (fileInUse(sqlite3_errcode(db_))) return {kLocked, lastErrorText()};
    return invalid;  // a key that is not there at all
  }
  bool same = st.step() == Statement::Row;
  for (int i = 1; same && i < counts.size(); ++i) same = st.columnInt(i) == st.columnInt(0);
  const QString error = lastErrorText();
  const int rc = st.resultCode();
  st.release();
  switch (engineFailure(rc)) {
    case EngineFailure::InUse:
      return {kLocked, error};
    case EngineFailure::Damage:
    case EngineFailure::NotADatabase:
      // A count that the file cannot give is damage, which a rebuild of the
      // keys would not mend: it is named as such.
      return {kDriverError, damagedFileText(error), false, rc};
    default:
      break;
  }
  return same ? Opened{} : invalid;
}

bool Storage::rebuildKeys(const TableDesc& table, QString* errorText) {
  // A key that is missing altogether is made again; the others are rebuilt from the records.
  const bool ok = ensureKeys(table, errorText) &&
                  exec(QStringLiteral("REINDEX %1").arg(qualifiedName(table)), errorText) &&
                  (!isSearchedTable(table) || rebuildSearchIndex(*this, errorText));
  if (ok) checked_.insert(schemaOf(table) + table.sqlName);
  return ok;
}

}  // namespace bv
