// The word index of the Locations table: a full-text table over the table's
// own records (it stores only the words), and the triggers that follow every
// insert, change and delete.
#include "data/SearchIndex.h"

#include <QStringList>

#include "data/Records.h"
#include "data/Storage.h"

namespace bv {
namespace {

const QString kIndex = QStringLiteral("LocationWords");
const char* const kTriggers[] = {"LocationWords_ai", "LocationWords_bu", "LocationWords_au",
                                 "LocationWords_bd"};

QStringList fields() {
  QStringList f;
  for (const char* name : kSearchedFields) f << QString::fromLatin1(name);
  return f;
}

QString prefixed(const char* prefix) {
  QStringList f;
  for (const char* name : kSearchedFields)
    f << QString::fromLatin1(prefix) + QString::fromLatin1(name);
  return f.join(QStringLiteral(", "));
}

QString schema(const Storage& storage) {
  return storage.schemaOf(LocationRecord::table());
}

bool exists(Storage& storage, const QString& type, const QString& name) {
  Statement st = storage.prepare(
      QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type=?1 AND name=?2")
          .arg(schema(storage)));
  if (!st) return false;
  st.bindText(1, type);
  st.bindText(2, name);
  return st.step() == Statement::Row && st.columnInt(0) > 0;
}

bool makeTriggers(Storage& storage, QString* errorText) {
  // Only the searched fields take a location's words out of the index and put them back:
  // a visit or a validation leaves it alone. The words to take out are read from the
  // record before it changes.
  const QString s = schema(storage);
  const QString table = LocationRecord::table().sqlName;
  const QString of = fields().join(QStringLiteral(", "));
  const QString add =
      QStringLiteral("INSERT INTO %1(docid, %2) VALUES (new.rowid, %3);").arg(kIndex, of, prefixed("new."));
  const QString remove = QStringLiteral("DELETE FROM %1 WHERE docid = old.rowid;").arg(kIndex);
  const QString sql[] = {
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER INSERT ON %3 BEGIN %4 END")
          .arg(s, QLatin1String(kTriggers[0]), table, add),
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 BEFORE UPDATE OF %3 ON %4 BEGIN %5 END")
          .arg(s, QLatin1String(kTriggers[1]), of, table, remove),
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER UPDATE OF %3 ON %4 BEGIN %5 END")
          .arg(s, QLatin1String(kTriggers[2]), of, table, add),
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 BEFORE DELETE ON %3 BEGIN %4 END")
          .arg(s, QLatin1String(kTriggers[3]), table, remove),
  };
  for (const QString& q : sql)
    if (!storage.exec(q, errorText)) return false;
  return true;
}

bool rebuild(Storage& storage, QString* errorText) {
  return storage.exec(QStringLiteral("INSERT INTO %1(%2) VALUES('rebuild')")
                          .arg(searchIndexName(), kIndex),
                      errorText);
}

}  // namespace

bool isSearchedTable(const TableDesc& table) {
  return &table == &LocationRecord::table();
}

QString searchIndexName() {
  return qualifiedTableName(LocationRecord::table()).section(QLatin1Char('.'), 0, 0) +
         QLatin1Char('.') + kIndex;
}

QString searchIndexTable() {
  return kIndex;
}

bool hasSearchIndex(Storage& storage) {
  return exists(storage, QStringLiteral("table"), kIndex);
}

bool ensureSearchIndex(Storage& storage, QString* errorText) {
  bool complete = hasSearchIndex(storage);
  for (const char* t : kTriggers)
    complete = complete && exists(storage, QStringLiteral("trigger"), QLatin1String(t));
  if (complete) return true;
  if (!storage.begin(errorText)) return false;
  // Looked at again under the write lock: another program may just have made it.
  bool ok = true;
  if (!hasSearchIndex(storage)) {
    // The words are folded to lower case and stripped of their accents ("Café" is "cafe").
    ok = storage.exec(
             QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts4(content=\"%2\", %3, "
                            "tokenize=unicode61 \"remove_diacritics=1\")")
                 .arg(searchIndexName(), LocationRecord::table().sqlName,
                      fields().join(QStringLiteral(", "))),
             errorText) &&
         rebuild(storage, errorText);
  }
  ok = ok && makeTriggers(storage, errorText);
  if (ok && storage.commit(errorText)) return true;
  if (storage.inTransaction()) storage.rollback();
  return false;
}

bool suspendSearchIndex(Storage& storage, QString* errorText) {
  if (!hasSearchIndex(storage)) return true;
  for (const char* t : kTriggers)
    if (!storage.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2")
                          .arg(schema(storage), QLatin1String(t)),
                      errorText))
      return false;
  return true;
}

bool rebuildSearchIndex(Storage& storage, QString* errorText) {
  if (!hasSearchIndex(storage)) return ensureSearchIndex(storage, errorText);
  return rebuild(storage, errorText) && makeTriggers(storage, errorText);
}

}  // namespace bv
