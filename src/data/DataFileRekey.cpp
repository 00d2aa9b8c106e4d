// The re-key of the data file through a copy under the new passphrase.
#include "data/DataFileRekey.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "data/CipherKey.h"
#include "data/DataPassphrase.h"
#include "data/FileIntegrity.h"
#include "data/PrivateFiles.h"
#include "data/Statement.h"
#include "data/StoreParts.h"
#include "data/TextFunctions.h"

namespace bv {
namespace {

constexpr int kBusyMs = 10000;

QString engineError(sqlite3* db) {
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromUtf8(sqlite3_errmsg(db)))
      .arg(sqlite3_extended_errcode(db));
}

// One connection to a file, closed when it goes.
class Connection {
 public:
  Connection(const QString& path, const QString& passphrase) {
    const QByteArray key = passphrase.toUtf8();
    ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                          nullptr) == SQLITE_OK &&
          keyConnection(db_, key);
    if (!ok_) return;
    sqlite3_busy_timeout(db_, kBusyMs);
    // The keys of the tables are built with the store's own collation and functions.
    store::addCaseBlindCollation(db_);
    addTextFunctions(db_);
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return ok_; }
  bool exec(const QString& sql, QString* error) {
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
      return true;
    *error = engineError(db_);
    return false;
  }
  // The one value of a query, as text.
  QString scalar(const QString& sql) {
    Statement st = Statement::prepare(db_, sql);
    return st && st.step() == Statement::Row ? st.columnText(0) : QString();
  }
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

bool syncPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The number of records of every stored table, to compare the copy with the file (a
// full-text table keeps its records in tables of its own, counted with the rest).
QString recordCounts(Connection& c, const QString& schema) {
  QStringList counts;
  Statement st = Statement::prepare(
      c.handle(), QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' "
                                 "AND rootpage>0 ORDER BY name")
                      .arg(schema));
  QStringList tables;
  while (st && st.step() == Statement::Row) tables << st.columnText(0);
  st = Statement();
  for (const QString& t : tables)
    counts << t + QLatin1Char('=') +
                  c.scalar(QStringLiteral("SELECT count(*) FROM %1.\"%2\"")
                               .arg(schema,
                                    QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
  return counts.join(QLatin1Char(','));
}

QString quoted(const QString& text) {
  return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
         QLatin1Char('\'');
}

}  // namespace

QString rekeyCopyPath(const QString& path) {
  const QFileInfo file(path);
  return file.dir().filePath(QStringLiteral(".") + file.fileName() + QStringLiteral(".rekey"));
}

namespace {

void removeCopy(const QString& copy) {
  for (const QString& f : {copy, copy + QStringLiteral("-journal")}) QFile::remove(f);
}

// The copy's lock, held by the re-key that writes it: -1 when another one holds it.
int lockCopy(const QString& copy, bool create) {
  const int fd = ::open(QFile::encodeName(copy).constData(),
                        O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool rekeyThroughCopy(const QString& path, const QString& copy, const QString& oldPassphrase,
                      const QString& newPassphrase, const RekeySteps& steps, QString* error) {
  const QString name = QFileInfo(path).fileName();
  if (::truncate(QFile::encodeName(copy).constData(), 0) != 0 || !makePrivateFile(copy)) {
    *error = QStringLiteral("Cannot make %1.").arg(copy);
    return false;
  }

  // The writer's lock on the file, held until the copy has taken its place: no other
  // program writes meanwhile (readers go on).
  Connection guard(path, oldPassphrase);
  if (!guard.ok() || !guard.exec(QStringLiteral("BEGIN IMMEDIATE"), error)) {
    if (error->isEmpty()) *error = engineError(guard.handle());
    return false;
  }
  bool copied = false;
  {
    Connection source(path, oldPassphrase);
    copied = source.ok() &&
             source.exec(QStringLiteral("ATTACH DATABASE %1 AS rekeyed KEY %2")
                             .arg(quoted(copy), quoted(newPassphrase)),
                         error) &&
             source.exec(QStringLiteral("PRAGMA rekeyed.synchronous=FULL"), error) &&
             source.exec(QStringLiteral("SELECT sqlcipher_export('rekeyed')"), error) &&
             source.exec(
                 QStringLiteral("PRAGMA rekeyed.user_version=%1")
                     .arg(source.scalar(QStringLiteral("PRAGMA main.user_version")).toLongLong()),
                 error);
    if (copied &&
        (source.scalar(QStringLiteral("PRAGMA rekeyed.quick_check(1)")) != QLatin1String("ok") ||
         recordCounts(source, QStringLiteral("main")) !=
             recordCounts(source, QStringLiteral("rekeyed")))) {
      *error =
          QStringLiteral("The copy of %1 under the new passphrase does not match it.").arg(name);
      copied = false;
    }
    if (source.ok()) source.exec(QStringLiteral("DETACH DATABASE rekeyed"), error);
  }
  copied = copied && passphraseOpens(copy, newPassphrase) && syncPath(copy, O_RDONLY);
  if (!copied || (steps.beforeSwap && !steps.beforeSwap())) {
    if (copied) *error = QStringLiteral("The re-key of %1 was stopped.").arg(name);
    guard.exec(QStringLiteral("ROLLBACK"), error);
    return false;
  }
  if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) {
    *error = QStringLiteral("Cannot put the re-keyed copy in the place of %1.").arg(name);
    guard.exec(QStringLiteral("ROLLBACK"), error);
    return false;
  }
  syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
  QString ignored;
  guard.exec(QStringLiteral("ROLLBACK"), &ignored);
  if (steps.afterSwap) steps.afterSwap();
  return true;
}

}  // namespace

void removeRekeyLeftovers(const QString& path) {
  // A copy that a running re-key holds is its own.
  const QString copy = rekeyCopyPath(path);
  const int fd = lockCopy(copy, false);
  if (fd < 0) return;
  removeCopy(copy);
  ::close(fd);
}

bool rekeyInProgress(const QString& path) {
  const QString copy = rekeyCopyPath(path);
  const int fd = lockCopy(copy, false);
  if (fd >= 0) ::close(fd);
  return fd < 0 && QFile::exists(copy);
}

bool rekeyDataFile(const QString& path, const QString& oldPassphrase, const QString& newPassphrase,
                   const RekeySteps& steps, QString* error) {
  const QString name = QFileInfo(path).fileName();
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
    *error = QStringLiteral("There is no data file %1 to re-key.").arg(path);
    return false;
  }
  if (!passphraseOpens(path, oldPassphrase)) {
    *error = QStringLiteral("The passphrase in use does not open %1.").arg(name);
    return false;
  }
  // Another program that has the file open would go on writing into the file the copy
  // replaces, and those writes would be lost.
  if (heldOpenByAnotherProgram(path)) {
    *error = QStringLiteral("%1 is open in another program: close it first.").arg(name);
    return false;
  }
  const QString copy = rekeyCopyPath(path);
  const int copyLock = lockCopy(copy, true);
  if (copyLock < 0) {
    *error =
        QStringLiteral("Another re-key of %1 is going on, or %2 cannot be made.").arg(name, copy);
    return false;
  }
  // What a re-key that was cut off left in it goes.
  QFile::remove(copy + QStringLiteral("-journal"));
  const bool ok = rekeyThroughCopy(path, copy, oldPassphrase, newPassphrase, steps, error);
  if (!ok) removeCopy(copy);
  ::close(copyLock);
  return ok;
}

}  // namespace bv
