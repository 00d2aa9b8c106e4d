/*
 * Runs what a table needs apart from its record type: opening with a count, batches held in one
 * transaction, and the SQL that reads in key order. Reads are built from the table's description
 * by selectSql() and prepared through a statement cache; failures are left in lastError_ and
 * passed on to the storage. beginBatch() sets up state that countBatchInsert() advances as records
 * are added, and flushBatch() or cancelBatch() takes it down again. During a large batch into an
 * empty table a hash map can stand in for the unique key, so keysDeferred_, uniqueDeferred_ and
 * uniqueValues_ have to change together.
 */
#include "data/TableManager.h"

#include <sqlite3.h>

#include "data/HeldFile.h"
#include "data/SearchIndex.h"
#include "data/StandardMessages.h"

namespace bv {

// The table and the storage are held by reference, so both must outlive the manager and the
// statements it caches.
TableManager::TableManager(const TableDesc& table, Storage& storage, MessageService& messages)
    : table_(table), storage_(storage), messages_(messages) {}

TableManager::~TableManager() {
  resetStatements();
}

void TableManager::resetStatements() {
  statements_.clear();
}

quint64 TableManager::selectSlot(const KeyRange& range, bool paged, bool backwards,
                                 int limit) const {
  // 0 means the read has no number and must go by its SQL text. The filter and the sort are not
  // part of the number, and a limit has 20 bits.
  if (!range.filter.isEmpty() || range.sortTable || limit > 0xFFFFF) return 0;
  int keyIndex = 0;
  // The key is found by its address, because key() returns a reference into table_.keys and also
  // accepts a prefixed name or another letter case.
  for (size_t i = 0; i < table_.keys.size(); ++i)
    if (&table_.keys[i] == &table_.key(range.key)) keyIndex = static_cast<int>(i);
  // Limit, key, range and the two flags each have bits of their own. With limit 20, key index 3,
  // one range component, paged and forwards: 81920 + 192 + 4 + 2 = 82118, and kSelectSlots makes
  // it 82134. Adding kSelectSlots keeps the numbers clear of the fixed slots. The key index has
  // six bits and rangeComponents four, so they must stay below 64 and 16.
  return kSelectSlots + ((static_cast<quint64>(qMax(limit, 0)) << 12) |
                         (static_cast<quint64>(keyIndex) << 6) |
                         (static_cast<quint64>(range.rangeComponents) << 2) | (paged ? 2u : 0u) |
                         (backwards ? 1u : 0u));
}

int TableManager::open() {
  if (openCount_ > 0) {  // already open: counts as success
    ++openCount_;
    return kOpened;
  }
  const QString file = fileName();
  // A file in use is given the lock recovery time, then tried again.
  auto o = storage_.openTable(table_, true, false, 0);
  if (o.result == kLocked)
    o = storage_.openTable(table_, true, false, storage_.options().lockRecoveryMs);
  // This comes before the test for invalid keys, so a second attempt that reports bad keys still
  // reaches the rebuild.
  if (o.result == kAccessDenied) {
    messages_.show(msg::accessDenied(file));
    o = storage_.openTable(table_, true, true, storage_.options().lockRecoveryMs);
  }
  if (o.result == kKeysInvalid) {
    messages_.show(msg::invalidKey(file));
    QString err;
    if (!storage_.rebuildKeys(table_, &err)) {
      messages_.show(msg::keyNotBuilt(err, file));
      return kKeysInvalid;
    }
    o = storage_.openTable(table_, true, false, storage_.options().lockRecoveryMs);
  }
  if (o.result != kOpened) {
    lastError_ = o.errorText;
    messages_.show(msg::fileAccessError(file, o.errorText));
    return o.result;
  }
  // close() leaves the cached statements alone, so those of an earlier opening are dropped here
  // before the count makes the table usable.
  resetStatements();
  readOnly_ = o.readOnly;
  openCount_ = 1;
  return kOpened;
}

// Only the first open decides readOnly_; with the table already open the argument is ignored and
// the count goes up.
void TableManager::adoptOpen(bool readOnly) {
  if (openCount_ == 0) {
    resetStatements();
    readOnly_ = readOnly;
  }
  ++openCount_;
}

// Only the count goes down, and never below 0, so one close too many does not upset the next
// open().
void TableManager::close() {
  if (openCount_ > 0) --openCount_;
}

// A failure also returns 0, so readFailed_ is what tells it from an empty table. When the
// statement does not prepare, statement() has already noted the error, and setError() is called
// here only for a failed step.
qint64 TableManager::records() {
  Statement st = statement(kCountSlot, [&] {
    return QStringLiteral("SELECT count(*) FROM %1").arg(storage_.qualifiedName(table_));
  });
  qint64 n = 0;
  readFailed_ = false;
  const Statement::Step rc = st ? st.step() : Statement::Failed;
  if (rc == Statement::Row)
    n = st.columnInt(0);
  else if (st)
    setError();
  st.release();
  if (rc != Statement::Row) reportReadFailure();
  return n;
}

bool TableManager::beginBatch() {
  QString err;
  if (storage_.begin(&err)) {
    storage_.announceReset();  // a batch changes too many rows to follow one by one
    inBatch_ = true;
    ++batchNumber_;
    storage_.setBatchCache(table_, true);
    batchInserts_ = 0;
    keysDeferred_ = false;
    endUniqueDeferral();
    // The table is queried only if it has a key that could be deferred. A table without one
    // therefore counts as not empty here, and gets no word feed either.
    emptyAtBegin_ = deferrableUnique() && isEmpty();
    startWordFeed();
    return true;
  }
  messages_.show(msg::transactionCancelled(err, heldFileName(storage_, fileName())));
  return false;
}

// Leaves words_ null unless both the watch and the suspension succeed, and feedingWords() then
// tells callers to add nothing. It reads emptyAtBegin_, so beginBatch() must set that first.
void TableManager::startWordFeed() {
  words_.reset();
  if (!emptyAtBegin_ || !isSearchedTable(table_) || !hasSearchIndex(storage_)) return;
  QString err;
  if (!watchSearchedChanges(storage_, &err) || !suspendSearchIndex(storage_, &err)) {
    // The index stays kept by its triggers.
    restoreSearchTriggers(storage_, &err);
    endWatchingSearchedChanges(storage_, &err);
    return;
  }
  for (size_t i = 0; i < wordFields_.size(); ++i)
    wordFields_[i] =
        static_cast<size_t>(table_.fieldIndex(QString::fromLatin1(kSearchedFields[i])));
  words_ = std::make_unique<WordIndexFeed>();
}

// The watch is ended first, since its answer decides whether the feed's index still matches the
// records. If they changed, or the feed cannot finish or be copied, the index is rebuilt from the
// records, but not in a transaction that has already failed.
bool TableManager::placeWords(WordIndexFeed& words, QString* errorText) {
  const std::optional<bool> changed = endWatchingSearchedChanges(storage_, errorText);
  if (!changed) return false;
  if (!*changed && words.finish() && words.copyInto(storage_, errorText)) return true;
  return !storage_.transactionFailed() && rebuildSearchIndex(storage_, errorText);
}

void TableManager::countBatchInsert() {
  // The counter moves only inside a batch whose keys are still in place. With kDeferKeysAfter at
  // 2000, the first 1999 records return here and the 2000th drops the keys. If that drop fails,
  // the next record tries again.
  if (!inBatch_ || keysDeferred_ || ++batchInserts_ < kDeferKeysAfter) return;
  QString err;
  keysDeferred_ = storage_.dropDuplicateKeys(table_, &err);
  if (keysDeferred_ && emptyAtBegin_) deferUnique();
}

namespace {

size_t withoutTrailingBlanks(const QByteArray& utf8) {
  auto n = static_cast<size_t>(utf8.size());
  while (n > 0 && utf8[static_cast<qsizetype>(n - 1)] == ' ') --n;
  return n;
}

// Each byte of a character beyond ASCII is 0x80 or more in UTF-8; the cast is needed because char
// may be signed.
bool isAscii(const QByteArray& utf8) {
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char asciiLowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// FNV-1a of the value as the key compares ASCII: letter case and trailing blanks aside.
quint64 caseBlindHash(const QByteArray& utf8) {
  // "Abc " and "aBC" give one hash, while an empty value and one of blanks alone both give this
  // starting number.
  quint64 h = 14695981039346656037ull;
  for (size_t i = 0, n = withoutTrailingBlanks(utf8); i < n; ++i)
    h = (h ^ static_cast<unsigned char>(asciiLowerCase(utf8[static_cast<qsizetype>(i)]))) *
        1099511628211ull;
  return h;
}

// Must agree with caseBlindHash() on what is ignored: "Ab" equals "aB  ", but " ab" differs
// because leading blanks count.
bool equalCaseBlindAscii(const QByteArray& a, QByteArrayView b) {
  size_t n = withoutTrailingBlanks(a), m = static_cast<size_t>(b.size());
  while (m > 0 && b[static_cast<qsizetype>(m - 1)] == ' ') --m;
  if (n != m) return false;
  for (size_t i = 0; i < n; ++i)
    if (asciiLowerCase(a[static_cast<qsizetype>(i)]) !=
        asciiLowerCase(b[static_cast<qsizetype>(i)]))
      return false;
  return true;
}

}  // namespace

// The conditions match what the hash can stand in for: one text field compared without letter
// case. The pointer leads into table_.keys and is null when no key fits.
const KeyDesc* TableManager::deferrableUnique() const {
  for (const KeyDesc& k : table_.keys)
    if (k.unique && k.caseBlind && k.components.size() == 1 && k.carried.empty() &&
        table_.field(k.components.front().field).isText())
      return &k;
  return nullptr;
}

// A failed query gives false, so the batch keeps its keys instead of relying on an emptiness that
// was not established.
bool TableManager::isEmpty() {
  Statement st =
      statement(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(storage_.qualifiedName(table_)));
  return st && st.step() == Statement::Done;
}

void TableManager::deferUnique() {
  const KeyDesc* key = deferrableUnique();
  if (!key) return;
  uniqueField_ = table_.fieldIndex(key->components.front().field);
  // The records the batch has added so far, all with plain ASCII values, go into the hashes.
  Statement st = statement(QStringLiteral("SELECT rowid, %1 FROM %2")
                               .arg(table_.fields[static_cast<size_t>(uniqueField_)].name,
                                    storage_.qualifiedName(table_)));
  if (!st) return;
  std::unordered_map<quint64, qint64> values;
  Statement::Step rc;
  while ((rc = st.step()) == Statement::Row) {
    const QByteArray v = st.columnUtf8(1).toByteArray();
    // The key was in force until now, so a repeated hash means two different values. The key then
    // simply stays.
    if (!isAscii(v) || !values.emplace(caseBlindHash(v), st.columnInt(0)).second) return;
  }
  // The read ends before the key is dropped, because SQLite will not drop an index while a
  // statement is still reading.
  st.release();
  QString err;
  // A read that stopped early would leave values out of the map, so the key is dropped only after
  // a complete one. The deferral is switched on after that drop has succeeded.
  if (rc != Statement::Done || !storage_.dropKey(table_, *key, &err)) return;
  uniqueValues_ = std::move(values);
  uniqueDeferred_ = true;
}

// The flag goes down first and the swap gives back the map's memory, which clear() need not do.
// Does nothing when no deferral is active, so callers need not ask.
void TableManager::endUniqueDeferral() {
  if (!uniqueDeferred_) return;
  uniqueDeferred_ = false;
  std::unordered_map<quint64, qint64>().swap(uniqueValues_);
  QString err;
  // Every value so far is another: the key is made from them.
  if (!storage_.makeKey(table_, *deferrableUnique(), &err)) setError(true);
}

// False means either that the value is new or that the key has just been rebuilt and will judge
// it; uniqueDeferred() tells which.
bool TableManager::uniqueTaken(const QByteArray& utf8) {
  if (!isAscii(utf8)) {
    endUniqueDeferral();
    return false;
  }
  const auto it = uniqueValues_.find(caseBlindHash(utf8));
  if (it == uniqueValues_.end()) return false;
  Statement st = statement(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                               .arg(table_.fields[static_cast<size_t>(uniqueField_)].name,
                                    storage_.qualifiedName(table_)));
  bool same = false;
  if (st) {
    st.bindInt(1, it->second);
    same = st.step() == Statement::Row && equalCaseBlindAscii(utf8, st.columnUtf8(0));
    st.release();
  }
  // Another value of the same hash (or a record gone since): the key decides from here on.
  if (!same) endUniqueDeferral();
  return same;
}

// emplace() leaves an existing entry as it is, so a hash keeps naming the record first noted for
// it.
void TableManager::noteUnique(const QByteArray& utf8, qint64 position) {
  uniqueValues_.emplace(caseBlindHash(utf8), position);
}

void TableManager::noteUniqueRefusal() {
  lastError_ = QStringLiteral("UNIQUE constraint failed: %1.%2 (%3)")
                   .arg(table_.sqlName, table_.fields[static_cast<size_t>(uniqueField_)].name)
                   .arg(SQLITE_CONSTRAINT_UNIQUE);
}

bool TableManager::flushBatch() {
  QString err;
  // Saved before the flags are cleared, as it decides whether keys must be built. uniqueDeferred_
  // is only ever set while keysDeferred_ is, so this one value covers both.
  const bool deferred = keysDeferred_;
  inBatch_ = keysDeferred_ = uniqueDeferred_ = false;
  std::unordered_map<quint64, qint64>().swap(uniqueValues_);
  const std::unique_ptr<WordIndexFeed> words = std::move(words_);
  // A failed batch builds no keys: its commit fails with the reason.
  const bool keys =
      storage_.transactionFailed() || ((!deferred || storage_.buildKeys(table_, &err, !words)) &&
                                       (!words || placeWords(*words, &err)));
  // The commit comes last, so records, keys and word index are kept or lost together.
  const bool kept = keys && storage_.commit(&err);
  storage_.setBatchCache(table_, false);
  if (kept) return true;
  storage_.rollback();
  lastError_ = err;
  messages_.show(msg::transactionCancelled(err, heldFileName(storage_, fileName())));
  return false;
}

// Builds no keys: those dropped during the batch went inside the transaction, and the rollback
// brings them back.
void TableManager::cancelBatch() {
  inBatch_ = keysDeferred_ = uniqueDeferred_ = false;
  words_.reset();
  std::unordered_map<quint64, qint64>().swap(uniqueValues_);
  storage_.rollback();
  storage_.setBatchCache(table_, false);
}

Statement TableManager::statement(const QString& sql) {
  Statement st = statements_.get(storage_.handle(), sql);
  if (!st) setError();
  return st;
}

// Filter values are bound by name, so they do not depend on how many numbered parameters the range
// and the paging use.
void TableManager::bindFilter(Statement& st, const Filter& filter) {
  const auto& values = filter.values();
  for (size_t i = 0; i < values.size(); ++i)
    st.bindValue(st.parameterIndex(Filter::placeholder(i)), values[i]);
}

// SQLite keeps this number per connection, so it must be read before another insert on the same
// handle, even one into another table.
qint64 TableManager::lastInsertPosition() const {
  return sqlite3_last_insert_rowid(storage_.handle());
}

QString TableManager::columnList() const {
  QStringList c;
  for (const auto& f : table_.fields) c << f.name;
  return c.join(QStringLiteral(", "));
}

// Names may carry the table's prefix or another letter case; the SQL gets the spelling of the
// description. An unknown name throws.
QString TableManager::columnList(const QStringList& fields) const {
  QStringList c;
  for (const QString& name : fields) c << table_.field(name).name;
  return c.join(QStringLiteral(", "));
}

// The collation has to match the one the key is ordered by, or SQLite cannot use its index for the
// comparison.
static QString compared(const TableDesc& t, const KeyDesc& k, const KeyComponent& c) {
  const FieldDesc& f = t.field(c.field);
  return f.isText() && k.caseBlind ? f.name + QStringLiteral(" COLLATE BVNOCASE") : f.name;
}

// An n beyond the key's components is cut down to them. With n at 0 the text is empty, so
// selectSql() leaves the call out.
QString TableManager::rangeSql(const KeyDesc& key, int n, int firstParam) const {
  QStringList parts;
  for (int i = 0; i < n && i < static_cast<int>(key.components.size()); ++i)
    parts << QStringLiteral("%1 = ?%2")
                 .arg(compared(table_, key, key.components[static_cast<size_t>(i)]))
                 .arg(firstParam + i);
  return parts.join(QStringLiteral(" AND "));
}

QString TableManager::afterSql(const KeyDesc& key, bool backwards, int firstParam) const {
  // (c1 > v1) OR (c1 = v1 AND c2 > v2) OR ... OR (all equal AND rowid > p),
  // with > turned round for descending components and for reading backwards;
  // the leading c1 >= v1 lets the engine seek in the key instead of scanning.
  const int n = static_cast<int>(key.components.size());
  QStringList alternatives;
  QString equalSoFar;
  // For K_Rating forwards with firstParam 4, collations left out: Rating < ?4, then Rating = ?4
  // AND Description > ?5, then both equal AND Location > ?6, then all equal AND rowid > ?7. The
  // leading condition is Rating <= ?4.
  for (int i = 0; i <= n; ++i) {
    QString cmp;
    if (i < n) {
      const auto& c = key.components[static_cast<size_t>(i)];
      // The two flags cancel out: ascending forwards and descending backwards both look for
      // greater values, the other two for smaller ones.
      const bool greater = c.descending == backwards;
      cmp = QStringLiteral("%1 %2 ?%3")
                .arg(compared(table_, key, c), greater ? ">" : "<")
                .arg(firstParam + i);
    } else {
      cmp = QStringLiteral("rowid %1 ?%2").arg(backwards ? "<" : ">").arg(firstParam + n);
    }
    alternatives << (equalSoFar.isEmpty() ? cmp : equalSoFar + QStringLiteral(" AND ") + cmp);
    if (i < n) {
      QString eq = QStringLiteral("%1 = ?%2")
                       .arg(compared(table_, key, key.components[static_cast<size_t>(i)]))
                       .arg(firstParam + i);
      equalSoFar = equalSoFar.isEmpty() ? eq : equalSoFar + QStringLiteral(" AND ") + eq;
    }
  }
  const auto& c0 = key.components.front();
  const bool greater0 = c0.descending == backwards;
  return QStringLiteral("%1 %2= ?%3 AND (%4)")
      .arg(compared(table_, key, c0), greater0 ? ">" : "<")
      .arg(firstParam)
      .arg(alternatives.join(QStringLiteral(" OR ")));
}

QString TableManager::selectSql(const KeyRange& range, bool paged, bool backwards, int limit,
                                const QString& columns) const {
  const KeyDesc& key = table_.key(range.key);
  const int n = static_cast<int>(key.components.size());
  QStringList where;
  if (range.rangeComponents > 0) where << rangeSql(key, range.rangeComponents, 1);
  // Paging parameters start after the whole key, however short the range is. For a key of two
  // components the range has ?1 and ?2, the last key values ?3 and ?4, and the position ?5.
  if (paged) where << afterSql(key, backwards, n + 1);
  if (!range.filter.isEmpty()) {
    if (range.filter.table() && range.filter.table() != &table_)
      throw UnknownName("filter of another table on", table_.label);
    where << QStringLiteral("(%1)").arg(range.filter.sql());
  }
  QString sql =
      QStringLiteral("SELECT %1, rowid FROM %2")
          .arg(columns.isEmpty() ? columnList() : columns, storage_.qualifiedName(table_));
  // Without an index to walk, SQLite reads the table through and sorts the result.
  if (range.sortTable) sql += QStringLiteral(" NOT INDEXED");
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  // Records equal in the key come in the order they were added; a key in
  // which none can be equal needs no tie-break (and so can be read from its
  // index alone, when the index carries the fields read).
  sql += QStringLiteral(" ORDER BY ") + keyOrderSql(table_, key, backwards);
  if (!table_.isTotalOrder(key))
    sql += backwards ? QStringLiteral(", rowid DESC") : QStringLiteral(", rowid");
  // 0 and negative limits both mean no limit, which is why selectSlot() can give them one number.
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  return sql;
}

// The text is fetched before the storage is told, since whatever it runs in response could replace
// the last error.
void TableManager::setError(bool writing) {
  lastError_ = storage_.lastErrorText();
  storage_.statementFailed(writing);
}

bool TableManager::refusedByFailedTransaction() {
  if (!storage_.transactionFailed()) return false;
  lastError_ = storage_.transactionFailure();
  return true;
}

// Shows lastError_ as it stands, so the error must be noted first. readFailed_ is set even when
// messages are turned off.
void TableManager::reportReadFailure() {
  readFailed_ = true;
  if (reportReadErrors_) messages_.show(msg::recordRetrievalError(lastError_, fileName()));
}

}  // namespace bv
