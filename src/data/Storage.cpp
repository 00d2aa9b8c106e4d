#include "data/Storage.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <cstdint>
#include <cstring>

#include "data/CipherKey.h"
#include "data/EngineResult.h"
#include "data/FileIntegrity.h"
#include "data/PrivateFiles.h"
#include "data/TextFunctions.h"
#include "platform/FileAccess.h"

namespace bv {
namespace {

// Keys compare text without regard to case for every letter, and ignore
// trailing spaces. ASCII is compared byte-wise; anything else through Qt's
// full case folding. Both agree on ASCII, so the order is one total order.
int caseBlindCompare(void*, int lenA, const void* a, int lenB, const void* b) {
  auto* pa = static_cast<const unsigned char*>(a);
  auto* pb = static_cast<const unsigned char*>(b);
  while (lenA > 0 && pa[lenA - 1] == ' ') --lenA;
  while (lenB > 0 && pb[lenB - 1] == ' ') --lenB;
  const int n = lenA < lenB ? lenA : lenB;
  int i = 0;
  for (;;) {
    // Equal bytes are equal in any letter case: skip them without folding, eight at a time
    // while they last (keys often share a long beginning, such as a category's name).
    while (i + 8 <= n) {
      std::uint64_t wa, wb;
      std::memcpy(&wa, pa + i, 8);
      std::memcpy(&wb, pb + i, 8);
      if (wa != wb) break;
      i += 8;
    }
    while (i < n && pa[i] == pb[i]) ++i;
    if (i == n) return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    unsigned char ca = pa[i], cb = pb[i];
    if ((ca | cb) & 0x80) {
      while (i > 0 && (pa[i] & 0xC0) == 0x80) --i;  // back to the start of the character
      QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i);
      QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i);
      return QString::compare(sa, sb, Qt::CaseInsensitive);
    }
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
}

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
    case TableFile::Named:
      return QStringLiteral("named");
  }
  return {};
}

QString columnType(const FieldDesc& f) {
  return f.isText() ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

QString indexName(const TableDesc& t, const KeyDesc& k) {
  return t.sqlName + QLatin1Char('_') + k.name;
}

// Runs one statement that returns a single value.
bool scalar(sqlite3* db, const QString& sql, qint64* out) {
  Statement st = Statement::prepare(db, sql);
  if (!st) return false;
  const Statement::Step rc = st.step();
  if (rc == Statement::Row && out) *out = st.columnInt(0);
  return rc != Statement::Failed;
}

// How an open that failed with the engine's code ends: a file in use is tried again (openTable),
// anything else stands.
int openResultOf(int code) {
  return fileInUse(code) ? kLocked : kDriverError;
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

Storage::Storage(StorageOptions options, FileAccess* files)
    : options_(std::move(options)), files_(files ? files : &FileAccess::system()) {
  openConnection();
  watchChanges();
  sqlite3_create_collation(db_, kCaseBlindCollation, SQLITE_UTF8, nullptr, caseBlindCompare);
  addTextFunctions(db_);
  sqlite3_busy_timeout(db_, options_.lockRecoveryMs);
  // The data file uses pages of 16 KiB instead of the cipher's 1 KiB: far
  // fewer pages to encrypt and authenticate, and shallower keys. The page size
  // is needed to read the file at all, so it must never change.
  exec(QStringLiteral("PRAGMA cipher_default_page_size=16384"));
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
      sqlite3_open_v2(main.toUtf8().constData(), &db_, flags, nullptr) == SQLITE_OK &&
      exec(QStringLiteral("PRAGMA main.journal_mode=DELETE; PRAGMA main.synchronous=FULL")))
    return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  sqlite3_open_v2(":memory:", &db_, flags, nullptr);
}

void Storage::watchChanges() {
  sqlite3_update_hook(db_, &Storage::rowChanged, this);
  sqlite3_commit_hook(db_, &Storage::committing, this);
  sqlite3_rollback_hook(db_, &Storage::rolledBack, this);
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

void Storage::setBusyTimeout(int ms) {
  sqlite3_busy_timeout(db_, ms);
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
  // use is retried here until the busy time is up.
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
        o.errorText.endsWith(QStringLiteral("(%1)").arg(SQLITE_NOTADB))) {
      detach(schemaOf(table));
      o.result = kLocked;
    }
    if (o.result != kLocked || waited.elapsed() >= busyMs) break;
    QThread::msleep(static_cast<unsigned long>(qMin<qint64>(50, busyMs - waited.elapsed() + 1)));
  }
  if (o.result == kOpened) o.readOnly = isReadOnly(table);
  return o;
}

Storage::Opened Storage::attachFailure(const TableDesc& table) const {
  const int code = sqlite3_errcode(db_);
  QString text = lastErrorText();
  if (code == SQLITE_NOTADB && table.encrypted)
    text = QStringLiteral(
               "the owner passphrase does not open this file, or it is not a data file (%1)")
               .arg(code);
  return {openResultOf(code), text, false};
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
  if (!exists && !create) return {kNotFound, QStringLiteral("File Not Found (2)"), false};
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
  qint64 tables = 0;
  if (!scalar(db_, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema), &tables)) {
    o = attachFailure(table);
    // Made by another program since it was found empty: tried again (openTable).
    if (empty && sqlite3_errcode(db_) == SQLITE_NOTADB) o.result = kLocked;
    exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
    return o;
  }
  // A file that a program left open without closing it is checked before use (FileIntegrity.h).
  if (const QString damage = checkAfterUncleanClose(db_, schema, path); !damage.isEmpty()) {
    // A check that another program's write kept from reading the file found nothing yet.
    const int result = openResultOf(sqlite3_errcode(db_));
    exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
    return {result, damage, false};
  }
  if (!readOnly && !useRollbackJournal(schema)) {
    o = attachFailure(table);
    exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
    return o;
  }
  // A generous page cache: a batch of imports touches the table and six keys,
  // and every page that leaves the cache of the data file is encrypted again.
  exec(QStringLiteral("PRAGMA %1.cache_size=%2")
           .arg(schema)
           .arg(table.file == TableFile::Data ? -65536 : -8192));
  if (!readOnly) holdOpenMark(path);
  attached_.insert(schema, {path, readOnly});
  if (empty) attachedEmpty_.insert(schema);
  return {};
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
  for (const auto& k : table.keys)
    if (!k.unique &&
        !exec(
            QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schemaOf(table), indexName(table, k)),
            errorText))
      return false;
  return true;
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
    if (!st) return {openResultOf(sqlite3_errcode(db_)), lastErrorText()};
    while (st.step() == Statement::Row)
      stored.emplace_back(st.columnText(1), st.columnText(2).toUpper());
    const int rc = st.resultCode();
    st.release();
    if (rc != SQLITE_DONE) return {openResultOf(rc), lastErrorText()};
  }

  const QString versionSql = QStringLiteral(
                                 "CREATE TABLE IF NOT EXISTS %1._Structure(TableName TEXT PRIMARY "
                                 "KEY, Version INTEGER NOT NULL);"
                                 "INSERT OR REPLACE INTO %1._Structure VALUES('%2', %3)")
                                 .arg(schema, table.sqlName)
                                 .arg(table.version);

  if (stored.empty()) {
    if (ro || !create) return {kNotFound, QStringLiteral("File Not Found (2)")};
    // Another program making the same file at the same moment holds it for a
    // while: that is a file in use (tried again), not a failure.
    auto failed = [this](const QString& e) { return Opened{openResultOf(lastExecCode_), e}; };
    if (!begin(&err)) return failed(err);
    if (!createTable(table, &err) || !exec(versionSql, &err)) {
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
  if (version == kVersionUnread) return {openResultOf(sqlite3_errcode(db_)), lastErrorText()};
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
    if (!begin(&err)) return {openResultOf(lastExecCode_), err};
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
    ok = ok && ensureKeys(table, &err) && exec(versionSql, &err);
    if (!ok) {
      const int code = lastExecCode_;
      rollback();
      return {openResultOf(code), err};
    }
    if (!commit(&err)) return {openResultOf(lastExecCode_), err};
  } else if (!ro && !ensureKeys(table, &err)) {
    return {openResultOf(lastExecCode_), err};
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
      // A count that the file cannot give is damage, which a rebuild of the
      // keys would not mend: it is named as such.
      return {kDriverError, QStringLiteral("the file is damaged: %1").arg(error)};
    default:
      break;
  }
  return same ? Opened{} : invalid;
}

bool Storage::rebuildKeys(const TableDesc& table, QString* errorText) {
  // A key that is missing altogether is made again; the others are rebuilt from the records.
  const bool ok = ensureKeys(table, errorText) &&
                  exec(QStringLiteral("REINDEX %1").arg(qualifiedName(table)), errorText);
  if (ok) checked_.insert(schemaOf(table) + table.sqlName);
  return ok;
}

bool Storage::begin(QString* errorText) {
  if (depth_ > 0 && transactionFailed()) {
    if (errorText) *errorText = failure_;
    lastExecCode_ = failureCode_;
    return false;
  }
  if (depth_ == 0) {
    lastExecCode_ = run(QStringLiteral("BEGIN IMMEDIATE"), errorText);
    if (lastExecCode_ != SQLITE_OK) return false;
  }
  ++depth_;
  return true;
}

bool Storage::commit(QString* errorText) {
  if (depth_ == 0) return true;
  if (transactionFailed()) {  // nothing of a failed transaction is kept, at any depth
    if (errorText) *errorText = failure_;
    const int code = failureCode_;
    if (depth_ == 1) rollback();
    lastExecCode_ = code;
    return false;
  }
  if (depth_ == 1) {
    lastExecCode_ = run(QStringLiteral("COMMIT"), errorText);
    if (lastExecCode_ != SQLITE_OK) {
      rollback();  // keeps the code: why the commit failed, not how the rollback went
      return false;
    }
  }
  --depth_;
  if (depth_ == 0) tellCommitted();
  return true;
}

void Storage::rollback() {
  if (depth_ == 0) return;
  if (depth_ > 1) {
    // A nested part is undone with the whole transaction, which now fails.
    --depth_;
    if (!transactionFailed()) {
      failure_ = QStringLiteral("%1 (%2)")
                     .arg(QString::fromUtf8(sqlite3_errstr(SQLITE_ABORT)))
                     .arg(SQLITE_ABORT);
      failureCode_ = SQLITE_ABORT;
    }
    return;
  }
  // Also when the engine has ended the transaction itself: then nothing is left to undo.
  if (!sqlite3_get_autocommit(db_)) run(QStringLiteral("ROLLBACK"), nullptr);
  depth_ = 0;
  failure_.clear();
  failureCode_ = SQLITE_OK;
  pending_ = {};
  anyPending_ = false;
}

void Storage::statementFailed(bool writing) {
  if (depth_ == 0 || transactionFailed()) return;
  const int code = sqlite3_errcode(db_);
  // A full disk or an I/O error may roll the whole transaction back in the
  // engine, so that every later statement would commit on its own; ask it.
  const bool ended = sqlite3_get_autocommit(db_) != 0;
  // A write refused by a key already held (a try-insert of a present
  // address) loses nothing else; any other failed write loses its record.
  if (!ended && !(writing && (code & 0xff) != SQLITE_CONSTRAINT)) return;
  failure_ = lastErrorText();
  failureCode_ = code;
  // The transaction is held open until its end only to be rolled back: a
  // write that gets past the file managers lands in it instead of committing.
  if (ended) run(QStringLiteral("BEGIN"), nullptr);
}

void Storage::rowChanged(void* self, int, const char* schema, const char* table, qint64 rowid) {
  auto* s = static_cast<Storage*>(self);
  if (std::strcmp(table, "Locations") != 0 || std::strcmp(schema, "data") != 0) return;
  s->anyPending_ = true;
  // Past a few hundred rows a list reads afresh faster than it follows each one.
  constexpr qsizetype kMostPositions = 256;
  if (s->pending_.reset) return;
  if (s->pending_.positions.size() >= kMostPositions) {
    s->pending_ = {true, {}};
    return;
  }
  if (!s->pending_.positions.contains(rowid)) s->pending_.positions << rowid;
}

int Storage::committing(void* self) {
  auto* s = static_cast<Storage*>(self);
  if (s->anyPending_ || s->pending_.reset) {
    s->committed_ = std::move(s->pending_);
    s->anyCommitted_ = s->anyPending_;
  }
  s->pending_ = {};
  s->anyPending_ = false;
  return 0;  // go on with the commit
}

void Storage::rolledBack(void* self) {
  auto* s = static_cast<Storage*>(self);
  s->pending_ = {};
  s->anyPending_ = false;
}

void Storage::tellCommitted() {
  const bool any = anyCommitted_;
  LocationChanges changes = std::move(committed_);
  committed_ = {};
  anyCommitted_ = false;
  if (any && listener_) listener_->locationsCommitted(changes);
}

}  // namespace bv
