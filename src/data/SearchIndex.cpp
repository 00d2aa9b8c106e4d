// The word index of the Locations table: a full-text table over the table's
// own records (it stores only the words), and the triggers that follow every
// insert, change and delete.
#include "data/SearchIndex.h"

#include <sqlite3.h>

#include <QHash>
#include <QStringList>
#include <mutex>

#include "data/Records.h"
#include "data/SearchWords.h"
#include "data/Storage.h"

namespace bv {
namespace {

const QString kIndex = QStringLiteral("LocationWords");
// The index's words with how many records hold each (the engine's fts4aux table).
const QString kTerms = QStringLiteral("LocationWordsTerms");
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
  const QString add = QStringLiteral("INSERT INTO %1(docid, %2) VALUES (new.rowid, %3);")
                          .arg(kIndex, of, prefixed("new."));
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

QString fromArgument(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

void wordsFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // The search's words are parsed once per statement and kept with its argument.
  auto* words = static_cast<SearchWords*>(sqlite3_get_auxdata(context, 0));
  if (!words) {
    words = new SearchWords(SearchWords::parse(fromArgument(argv[0])));
    sqlite3_set_auxdata(context, 0, words, [](void* p) { delete static_cast<SearchWords*>(p); });
    words = static_cast<SearchWords*>(sqlite3_get_auxdata(context, 0));
    if (!words) return sqlite3_result_error_nomem(context);
  }
  std::string_view fields[std::size(kSearchedFields)];
  const int count = qMin(argc - 1, static_cast<int>(std::size(kSearchedFields)));
  for (int i = 0; i < count; ++i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i + 1]));
    fields[i] = text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(argv[i + 1])))
                     : std::string_view();
  }
  sqlite3_result_int(context, words->matches(fields, count) ? 1 : 0);
}

// How many records hold a word (the start of a word when `prefix`), counting at most `most`
// different words and `mostDocuments` records; nullopt when there are more.
std::optional<qint64> documentsOf(Storage& storage, const QString& word, bool prefix, int most,
                                  qint64 mostDocuments) {
  // The records of the word itself are read one after the other and only as far as needed: a
  // word held by a million records is found too common at once. A start of words is counted
  // by the index's list of words, each word's records read whole.
  Statement own = storage.prepare(
      QStringLiteral("SELECT count(*) FROM (SELECT docid FROM %1 WHERE %2 MATCH ?1 LIMIT %3)")
          .arg(searchIndexName(), kIndex)
          .arg(mostDocuments + 1));
  if (!own) return std::nullopt;
  own.bindText(1, QLatin1Char('"') + word + QLatin1Char('"'));
  if (own.step() != Statement::Row || own.columnInt(0) > mostDocuments) return std::nullopt;
  if (!prefix) return own.columnInt(0);
  Statement st = storage.prepare(
      QStringLiteral("SELECT documents FROM %1.%2 WHERE term >= ?1 AND term < ?2 AND col = '*' "
                     "LIMIT %3")
          .arg(schema(storage), kTerms)
          .arg(most + 1));
  if (!st) return std::nullopt;
  st.bindText(1, word);
  const char32_t last = 0x10FFFF;
  st.bindText(2, word + QString::fromUcs4(&last, 1));
  qint64 documents = 0;
  int words = 0;
  Statement::Step rc;
  while ((rc = st.step()) == Statement::Row) {
    documents += st.columnInt(0);
    // Each word's count costs a read of its list of records: the first that makes the word
    // too common ends the count.
    if (++words > most || documents > mostDocuments) return std::nullopt;
  }
  if (rc != Statement::Done) return std::nullopt;
  return documents;
}

bool rebuild(Storage& storage, QString* errorText) {
  return storage.exec(
      QStringLiteral("INSERT INTO %1(%2) VALUES('rebuild')").arg(searchIndexName(), kIndex),
      errorText);
}

}  // namespace

QString searchIndexColumns() {
  // The words are folded to lower case and stripped of their accents ("Café" is "cafe").
  return fields().join(QStringLiteral(", ")) +
         QStringLiteral(", tokenize=unicode61 \"remove_diacritics=1\"");
}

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
  bool complete = hasSearchIndex(storage) && exists(storage, QStringLiteral("table"), kTerms);
  for (const char* t : kTriggers)
    complete = complete && exists(storage, QStringLiteral("trigger"), QLatin1String(t));
  if (complete) return true;
  if (!storage.begin(errorText)) return false;
  // Looked at again under the write lock: another program may just have made it.
  bool ok = true;
  if (!hasSearchIndex(storage)) {
    ok = storage.exec(
             QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts4(content=\"%2\", %3)")
                 .arg(searchIndexName(), LocationRecord::table().sqlName, searchIndexColumns()),
             errorText) &&
         rebuild(storage, errorText);
  }
  ok = ok && makeTriggers(storage, errorText) &&
       storage.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1.%2 USING fts4aux(%3)")
                        .arg(schema(storage), kTerms, kIndex),
                    errorText);
  if (ok && storage.commit(errorText)) return true;
  if (storage.inTransaction()) storage.rollback();
  return false;
}

void addWordsFunction(sqlite3* db) {
  sqlite3_create_function_v2(db, kWordsFunction, 1 + static_cast<int>(std::size(kSearchedFields)),
                             SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, wordsFunction, nullptr,
                             nullptr, nullptr);
}

SearchPlan planSearch(Storage& storage, const SearchWords& words, bool quick) {
  // A word counts when the index lists few words under its start (a read of each word's list
  // of records: some thousands in a few milliseconds).
  constexpr int kMostWords = 20000;
  // Beyond this many records read, the candidates take more than a few milliseconds.
  constexpr qint64 kQuickDocuments = 200000;
  // What the index said of a word is kept for the next searches of the same folder (a word
  // typed on is asked again at every key): the plan only weighs the words, so a count that
  // has changed since costs time, never a wrong match.
  static std::mutex heldMutex;
  static QHash<QString, std::optional<qint64>> held;
  auto documentsHeld = [&](const QString& word, bool prefix, qint64 most) {
    const QString key = storage.options().folder + QLatin1Char('\n') + word +
                        (prefix ? QStringLiteral("*") : QString()) + QLatin1Char('\n') +
                        QString::number(most);
    {
      std::lock_guard lock(heldMutex);
      auto it = held.constFind(key);
      if (it != held.constEnd()) return *it;
    }
    // The start of a word may be the start of words held by a million records: read whole,
    // they take long to count.
    if (quick && prefix) return std::optional<qint64>();
    const auto documents = documentsOf(storage, word, prefix, kMostWords, most);
    std::lock_guard lock(heldMutex);
    if (held.size() > 4096) held.clear();
    held.insert(key, documents);
    return documents;
  };
  SearchPlan plan;
  QStringList parts;
  qint64 read = 0;
  for (const QStringList& term : words.wanted) {
    // The rarest word of a term finds its candidates (a phrase's other words are checked with
    // each record).
    std::optional<qint64> fewest;
    QString rarest;
    for (qsizetype k = 0; k < term.size(); ++k) {
      const bool prefix = k == term.size() - 1;
      // A letter alone is the start of too many words to count.
      if (prefix && term[k].size() < 2) continue;
      const auto documents = documentsHeld(term[k], prefix, kMostSearchCandidates);
      if (!documents || (fewest && *fewest <= *documents)) continue;
      fewest = documents;
      rarest = SearchWords::termExpression({term[k]});
      if (!prefix) rarest.remove(rarest.size() - 2, 1);  // "word", not "word*"
    }
    if (!fewest) continue;
    if (parts.isEmpty() || *fewest < plan.documents) plan.documents = *fewest;
    parts << rarest;
    read += *fewest;
  }
  if (parts.isEmpty()) return plan;
  // A word excluded takes its records out of the candidates (a phrase excluded is checked with
  // each record): reading them takes as long as they are many, so the first rows are read
  // where the window does not wait. A word of a letter or two is the start of too many.
  bool excluding = false;
  for (const QStringList& term : words.excluded) {
    if (term.size() != 1 || term[0].size() < 3) continue;
    parts << QLatin1Char('-') + term[0] + QLatin1Char('*');
    excluding = true;
  }
  plan.candidates = parts.join(QLatin1Char(' '));
  plan.slowCandidates = excluding || read > kQuickDocuments;
  return plan;
}

bool suspendSearchIndex(Storage& storage, QString* errorText) {
  if (!hasSearchIndex(storage)) return true;
  for (const char* t : kTriggers)
    if (!storage.exec(
            QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(schema(storage), QLatin1String(t)),
            errorText))
      return false;
  return true;
}

bool restoreSearchTriggers(Storage& storage, QString* errorText) {
  return makeTriggers(storage, errorText);
}

namespace {
const QString kStale = QStringLiteral("LocationWordsStale");
}

bool watchSearchedChanges(Storage& storage, QString* errorText) {
  // Triggers of this connection only (never stored in the file), gone with a rollback.
  const QString table = qualifiedTableName(LocationRecord::table());
  const QString mark = QStringLiteral("BEGIN INSERT INTO %1 VALUES (1); END").arg(kStale);
  return storage.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(changed)").arg(kStale),
                      errorText) &&
         storage.exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_u AFTER UPDATE OF %2 "
                                     "ON %3 %4")
                          .arg(kStale, fields().join(QStringLiteral(", ")), table, mark),
                      errorText) &&
         storage.exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_d AFTER DELETE ON %2 %3")
                          .arg(kStale, table, mark),
                      errorText);
}

std::optional<bool> endWatchingSearchedChanges(Storage& storage, QString* errorText) {
  qint64 changed = 0;
  {
    Statement st = storage.prepare(QStringLiteral("SELECT count(*) FROM temp.%1").arg(kStale));
    if (!st || st.step() != Statement::Row) return std::nullopt;
    changed = st.columnInt(0);
  }
  if (!storage.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1_u; DROP TRIGGER IF EXISTS "
                                   "temp.%1_d; DROP TABLE IF EXISTS temp.%1")
                        .arg(kStale),
                    errorText))
    return std::nullopt;
  return changed > 0;
}

bool rebuildSearchIndex(Storage& storage, QString* errorText) {
  if (!hasSearchIndex(storage)) return ensureSearchIndex(storage, errorText);
  return rebuild(storage, errorText) && makeTriggers(storage, errorText);
}

}  // namespace bv
