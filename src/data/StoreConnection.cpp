// The store's connection: opening it, attaching the table files (with their
// keys and journal mode), running SQL and naming the tables.
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include "data/CipherKey.h"
#include "data/EngineResult.h"
#include "data/FileIntegrity.h"
#include "data/PrivateFiles.h"
#include "data/SearchIndex.h"
#include "data/Storage.h"
#include "data/StoreParts.h"
#include "data/TextFunctions.h"
#include "platform/FileAccess.h"

namespace bv {

namespace store {

// Runs one statement that returns a single value.
bool scalar(sqlite3* db, const QString& sql, qint64* out) {
  Statement st = Statement::prepare(db, sql);
  if (!st) return false;
  const Statement::Step rc = st.step();
  if (rc == Statement::Row && out) *out = st.columnInt(0);
  return rc != Statement::Failed;
}

}  // namespace store

namespace {

// The size of a sort's runs (the engine takes it from the main database's cache, which holds
// no table).
constexpr int kSortRunKiB = 4096;

using store::scalar;

QString schemaFor(TableFile file) {
  switch (file) {
    case TableFile::Data:
      return QStringLiteral("data");
    case TableFile::Categories:
      return QStringLiteral("cat");
    case TableFile::CatHTML:
      return QStringLiteral("htm");
    case TableFile::History:
      return QStringLiteral("his");
    case TableFile::Queries:
      return QStringLiteral("qry");
    case TableFile::Named:
      return QStringLiteral("named");
  }
  return {};
}

}  // namespace

Storage::Opened Storage::Opened::failed(int engineCode, const QString& errorText) {
  // A file in use is tried again (openTable); anything else stands.
  return {fileInUse(engineCode) ? kLocked : kDriverError, errorText, false, engineCode};
}

Storage::Storage(StorageOptions options, FileAccess* files)
    : options_(std::move(options)), files_(files ? files : &FileAccess::system()) {
  openConnection();
  useSortBlockSize();
  watchChanges();
  store::addCaseBlindCollation(db_);
  addTextFunctions(db_);
  addWordsFunction(db_);
  setBusyTimeout(options_.lockRecoveryMs);
  // The data file uses pages of 16 KiB instead of the cipher's 1 KiB: far
  // fewer pages to encrypt and authenticate, and shallower keys. The page size
  // is needed to read the file at all, so it must never change.
  exec(QStringLiteral("PRAGMA cipher_default_page_size=%1").arg(kDataFilePageSize));
  // Large sorts (building a key, an order without one) go out in runs of a few megabytes to
  // temporary files, which the file layer encrypts, sorted by worker threads meanwhile: kept
  // in memory, a sort of a million records would hold them all, one thread sorting them.
  const int workers = qBound(0, QThread::idealThreadCount() - 1, 4);
  exec(QStringLiteral("PRAGMA threads=%1; PRAGMA main.cache_size=-%2")
           .arg(workers)
           .arg(kSortRunKiB));
  sortInMemory(false);
}

void Storage::sortInMemory(bool inMemory) {
  run(inMemory ? QStringLiteral("PRAGMA temp_store=MEMORY")
               : QStringLiteral("PRAGMA temp_store=FILE"),
      nullptr);
}

void Storage::useSortBlockSize() {
  // A large sort reads and writes its runs in blocks of the main database's page (the
  // transaction file's): made as large as the data file's pages, the runs go to and from their
  // files in a quarter of the calls that pages of 4 KiB take, which makes building a key of a
  // million records faster by a tenth. A new file takes the size as it is made; the file holds
  // nothing, so one made with smaller pages is made again, unless another program is using it.
  run(QStringLiteral("PRAGMA main.page_size=%1").arg(kDataFilePageSize), nullptr);
  qint64 objects = -1, size = 0;
  if (!scalar(db_, QStringLiteral("SELECT count(*) FROM main.sqlite_master"), &objects) ||
      objects != 0 || !scalar(db_, QStringLiteral("PRAGMA main.page_size"), &size) ||
      size == kDataFilePageSize)
    return;
  run(QStringLiteral("PRAGMA main.page_size=%1; VACUUM").arg(kDataFilePageSize), nullptr);
}

void Storage::openConnection() {
  // The engine writes a super-journal for a commit over several files only
  // when the main database is a real file (never for one in memory), and
  // puts it beside that file. Where the folder cannot be written, nothing can
  // be written anyway: the main database stays in memory.
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  const QString folder =
      QDir(options_.folder.isEmpty() ? QDir::currentPath() : options_.folder).absolutePath();
  const QString main = QDir(folder).filePath(QString::fromLatin1(kTransactionFile));
  if (makePrivateFolder(folder) && writableInPlace(main) && makePrivateFile(main) &&
      sqlite3_open_v2(main.toUtf8().constData(), &db_, flags, store::temporaryFileCipher()) ==
          SQLITE_OK &&
      exec(QStringLiteral("PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=FULL")))
    return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  sqlite3_open_v2(":memory:", &db_, flags, store::temporaryFileCipher());
}

Storage::~Storage() {
  sqlite3_close_v2(db_);
  for (const auto& a : attached_)  // closed cleanly (FileIntegrity.h)
    if (!a.readOnly) releaseOpenMark(a.path);
}

Statement Storage::prepare(const QString& sql) const {
  return Statement::prepare(db_, sql);
}

QString Storage::lastErrorText() const {
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromUtf8(sqlite3_errmsg(db_)))
      .arg(sqlite3_errcode(db_));
}

int Storage::lastErrorCode() const {
  return sqlite3_errcode(db_);
}

bool Storage::exec(const QString& sql, QString* errorText) {
  lastExecCode_ = run(sql, errorText);
  if (lastExecCode_ != SQLITE_OK) statementFailed(false);
  return lastExecCode_ == SQLITE_OK;
}

int Storage::run(const QString& sql, QString* errorText) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK && errorText)
    *errorText =
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(err ? err : sqlite3_errstr(rc))).arg(rc);
  sqlite3_free(err);
  return rc;
}

void Storage::interrupt() const {
  sqlite3_interrupt(db_);
}

void Storage::limitWork(int steps) {
  // Asked every 1000 steps; a non-zero answer interrupts the statement.
  constexpr int kEvery = 1000;
  if (steps <= 0) return sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  workLeft_ = steps / kEvery;
  sqlite3_progress_handler(
      db_, kEvery, [](void* self) { return --static_cast<Storage*>(self)->workLeft_ < 0 ? 1 : 0; },
      this);
}

void Storage::limitTime(int ms, int leastSteps, int steps) {
  // Asked every 100 steps: a step that reads a page takes much longer than one that does not.
  if (ms <= 0) return sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  constexpr int kEvery = 100;
  workTimer_.start();
  workUntil_ = ms;
  workBefore_ = leastSteps / kEvery;
  workLeft_ = steps / kEvery;
  sqlite3_progress_handler(
      db_, kEvery,
      [](void* self) {
        auto* s = static_cast<Storage*>(self);
        if (--s->workLeft_ < 0) return 1;
        if (--s->workBefore_ > 0) return 0;
        return s->workTimer_.elapsed() > s->workUntil_ ? 1 : 0;
      },
      this);
}

void Storage::setBusyTimeout(int ms) {
  busyMs_ = ms;
  sqlite3_busy_handler(db_, ms > 0 ? &Storage::waitWhileInUse : nullptr, this);
}

int Storage::waitWhileInUse(void* self, int tries) {
  // The engine's own wait sleeps up to 100 ms between its tries and counts the time by them.
  // Another program that commits back to back holds the file for a few milliseconds of every
  // commit (its rollback journal keeps readers out then); a reader that tries so seldom can find
  // it held at every try, the whole busy time long. Tried every millisecond, it gets in at the
  // first gap; the busy time is measured on the clock.
  auto* s = static_cast<Storage*>(self);
  if (tries == 0) s->busyWaited_.start();
  if (s->busyWaited_.elapsed() >= s->busyMs_) return 0;
  QThread::usleep(1000);
  return 1;
}

QString Storage::filePath(const TableDesc& table) const {
  QString name = table.file == TableFile::Named ? namedFile_ : baseFileName(table.file);
  name = withDefaultExtension(name);
  if (QFileInfo(name).isAbsolute() || options_.folder.isEmpty()) return name;
  return QDir(options_.folder).filePath(name);
}

void Storage::setNamedFile(const QString& path) {
  if (path == namedFile_) return;
  detach(QStringLiteral("named"));
  namedFile_ = path;
}

void Storage::detach(const QString& schema) {
  auto it = attached_.constFind(schema);
  if (it == attached_.constEnd()) return;
  exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
  if (!it->readOnly) releaseOpenMark(it->path);
  attached_.remove(schema);
  attachedEmpty_.remove(schema);
  for (auto c = checked_.begin(); c != checked_.end();)
    c = c->startsWith(schema) ? checked_.erase(c) : std::next(c);
}

QString Storage::schemaOf(const TableDesc& table) const {
  return schemaFor(table.file);
}

QString qualifiedTableName(const TableDesc& table) {
  return schemaFor(table.file) + QLatin1Char('.') + table.sqlName;
}

QString Storage::qualifiedName(const TableDesc& table) const {
  return qualifiedTableName(table);
}

QString Storage::displayName(const TableDesc& table) const {
  if (!table.messageName.isEmpty()) return table.messageName;
  return QFileInfo(filePath(table)).fileName();
}

bool Storage::isReadOnly(const TableDesc& table) const {
  auto it = attached_.constFind(schemaOf(table));
  return it != attached_.constEnd() && it->readOnly;
}

Storage::Opened Storage::openTable(const TableDesc& table, bool create, bool readOnly, int busyMs) {
  // The engine's busy handler is not consulted on every path (attaching a
  // file that another program holds exclusively fails at once), so a file in
  // use is retried here until the busy time is up, every two milliseconds
  // (a reader that tries seldom is kept out by back-to-back commits: waitWhileInUse).
  QElapsedTimer waited;
  waited.start();
  Opened o;
  for (;;) {
    setBusyTimeout(busyMs);
    o = attach(table, create, readOnly);
    if (o.result == kOpened) o = prepareTable(table, create);
    setBusyTimeout(options_.lockRecoveryMs);
    // An encrypted file that was still empty when it was attached got a salt
    // of its own; when another program made the file meanwhile, its pages do
    // not open with that key. The file is attached again, with its real salt.
    if (o.result == kDriverError && attachedEmpty_.contains(schemaOf(table)) &&
        notADatabase(o.engineCode)) {
      detach(schemaOf(table));
      o.result = kLocked;
    }
    if (o.result != kLocked || waited.elapsed() >= busyMs) break;
    QThread::msleep(2);
  }
  if (o.result == kOpened) o.readOnly = isReadOnly(table);
  return o;
}

Storage::Opened Storage::attachFailure(const TableDesc& table) const {
  const int code = sqlite3_errcode(db_);
  QString text = lastErrorText();
  if (notADatabase(code) && table.encrypted)
    text = QStringLiteral(
               "the owner passphrase does not open this file, or it is not a data file (%1)")
               .arg(code);
  return Opened::failed(code, text);
}

Storage::Opened Storage::attach(const TableDesc& table, bool create, bool readOnly) {
  const QString schema = schemaOf(table);
  if (attached_.contains(schema)) return {};
  const QString path = filePath(table);
  Opened o;
  const bool exists = files_->exists(path);
  // A link that leads nowhere is refused: the engine would make the file at its far end.
  if (!exists)
    if (const QString dangling = danglingLinkText(path); !dangling.isEmpty())
      return {kDriverError, dangling, false};
  if (!exists && !create) return store::fileNotFound();
  if (exists && !readOnly && !writableInPlace(path))
    return {kAccessDenied, QStringLiteral("Access Denied (5)"), false};
  // A file the program writes is kept to its owner (PrivateFiles.h).
  if (!readOnly) makePrivateTableFile(path, table.file != TableFile::Named);

  QString target = path;
  if (readOnly)
    target = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString() +
             QStringLiteral("?mode=ro");
  Statement st = prepare(QStringLiteral("ATTACH DATABASE ?1 AS %1 KEY ?2").arg(schema));
  const bool empty = table.encrypted && QFileInfo(path).size() == 0;
  const QByteArray key = table.encrypted ? cipherKey(path) : QByteArray();
  Statement::Step rc = Statement::Failed;
  if (st) {
    st.bindText(1, target);
    st.bindUtf8(2, key);
    rc = st.step();
    st.release();
  }
  if (rc != Statement::Done) return attachFailure(table);

  // The passphrase (and that the file is a table file at all) shows only at
  // the first read; a file in use by another program shows here too.
  // A failure from here on leaves the file detached again.
  auto detached = [this, &schema](const Opened& failure) {
    exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
    return failure;
  };
  qint64 tables = 0;
  if (!scalar(db_, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema), &tables)) {
    o = attachFailure(table);
    // Made by another program since it was found empty: tried again (openTable).
    if (empty && notADatabase(o.engineCode)) o.result = kLocked;
    return detached(o);
  }
  // A file that a program left open without closing it is checked before use (FileIntegrity.h).
  if (const QString damage = checkAfterUncleanClose(db_, schema, path); !damage.isEmpty())
    // A check that another program's write kept from reading the file found nothing yet.
    return detached(Opened::failed(sqlite3_errcode(db_), damage));
  if (!readOnly && !useRollbackJournal(schema)) return detached(attachFailure(table));
  setBatchCache(table, false);
  if (!readOnly) holdOpenMark(path);
  attached_.insert(schema, {path, readOnly});
  if (empty) attachedEmpty_.insert(schema);
  return {};
}

void Storage::setBatchCache(const TableDesc& table, bool batch) {
  // A generous page cache: a batch of imports touches the table and six keys, and every page
  // that leaves the cache of the data file is encrypted again. While a batch adds records, the
  // key of the addresses, which each of them is checked against at a place of its own, stays
  // in it whole up to a few million records.
  const int kib = table.file != TableFile::Data ? 8192 : batch ? kBatchCacheKiB : 65536;
  exec(QStringLiteral("PRAGMA %1.cache_size=-%2").arg(schemaOf(table)).arg(kib));
}

void Storage::setReadOnceCache(const TableDesc& table, bool readOnce) {
  if (inTransaction()) return;  // its changed pages stay in the cache until the commit
  if (!readOnce) return setBatchCache(table, false);
  run(QStringLiteral("PRAGMA %1.cache_size=-%2").arg(schemaOf(table)).arg(kReadOnceCacheKiB),
      nullptr);
}

bool Storage::writableInPlace(const QString& path) const {
  // A write needs the file and, for its journal, the folder.
  const QString folder = QFileInfo(path).absolutePath();
  return files_->isWritable(folder) && (!files_->exists(path) || files_->isWritable(path));
}

bool Storage::useRollbackJournal(const QString& schema) {
  // Only files with a rollback journal take part in the super-journal; a
  // file that an earlier version left in write-ahead mode is switched back,
  // which also folds its log into it and removes the log. The mode stays
  // with the file. A file another program still holds in write-ahead mode
  // cannot switch yet: that is reported as a file in use, and tried again.
  Statement st = prepare(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
  if (!st) return false;
  const bool switched = st.step() == Statement::Row &&
                        st.columnText(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
  st.release();
  // A full sync of each journal before its file is written keeps a commit all or nothing across
  // a power cut as well.
  return switched && exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(schema));
}

QByteArray Storage::cipherKey(const QString& path) {
  // The engine turns the passphrase into the file's key at the first read of
  // the file, holding its read lock all the while (tens of milliseconds), and
  // with a rollback journal every writer waits for that. The key is made here
  // instead, before any lock, and handed over as it is.
  if (kdfIterations_ == 0) {
    qint64 n = 0;
    kdfIterations_ = scalar(db_, QStringLiteral("PRAGMA cipher_default_kdf_iter"), &n) && n > 0
                         ? static_cast<int>(n)
                         : -1;
  }
  QFile file(path);
  const QByteArray salt =
      file.open(QIODevice::ReadOnly) ? file.read(kCipherSaltBytes) : QByteArray();
  if (kdfIterations_ < 0 || salt.size() != kCipherSaltBytes) return options_.passphrase.toUtf8();
  auto it = derivedKeys_.constFind(salt);
  if (it == derivedKeys_.constEnd())
    it =
        derivedKeys_.insert(salt, rawCipherKey(options_.passphrase.toUtf8(), salt, kdfIterations_));
  return it->isEmpty() ? options_.passphrase.toUtf8() : *it;
}

}  // namespace bv
