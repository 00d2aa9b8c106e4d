// The copy of the table files through the engine's online backup, under one read transaction.
#include "data/TableFilesSnapshot.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "data/FileIntegrity.h"
#include "data/Records.h"
#include "data/Storage.h"
#include "data/StoreParts.h"

namespace bv {
namespace {

// The data file's pages: the size it is made with (StoreConnection.cpp); a copy must keep it.
constexpr int kDataPageSize = 16384;

// Message and code are those of the connection's latest call, so read them before anything else
// runs on that connection.
QString engineText(sqlite3* db) {
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromUtf8(sqlite3_errmsg(db)))
      .arg(sqlite3_errcode(db));
}

// fsync works on a descriptor opened for reading, so the copy is flushed without being opened for
// writing again. A file that cannot be opened counts as a failed flush.
bool syncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// One file copied from the schema it is attached under into a new file at `to`.
bool backUpSchema(sqlite3* source, const QString& schema, const TableDesc& table,
                  const QString& passphrase, const QString& to, QString* errorText) {
  sqlite3* dest = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE;
  bool ok = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest, flags, nullptr) == SQLITE_OK;
  if (ok && table.encrypted) {
    const QByteArray key = passphrase.toUtf8();
    // The key has to come first, then the page size, and both before the backup writes its first
    // page, because the cipher settles its settings at first use of the file.
    ok =
        sqlite3_key(dest, key.constData(), static_cast<int>(key.size())) == SQLITE_OK &&
        sqlite3_exec(dest, QStringLiteral("PRAGMA cipher_page_size=%1").arg(kDataPageSize).toUtf8(),
                     nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (ok) {
    // The source is the very connection that holds the read transaction, so the pages come from
    // the state that transaction sees.
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, schema.toUtf8().constData());
    ok = b != nullptr;
    if (b) {
      // -1 asks for all the pages in one step. SQLITE_DONE alone means a whole copy; a busy or
      // locked result is a failure here, with no second attempt.
      const int rc = sqlite3_backup_step(b, -1);
      ok = rc == SQLITE_DONE;
      sqlite3_backup_finish(b);
    }
  }
  // The text is taken before the close below, which ends the connection it is read from. A failed
  // open still leaves a handle to ask, except when there was no memory for one.
  if (!ok && errorText)
    *errorText =
        QStringLiteral("%1: %2").arg(to, dest ? engineText(dest) : QStringLiteral("no memory"));
  sqlite3_close_v2(dest);
  return ok && syncFile(to);
}

}  // namespace

const std::vector<const TableDesc*>& tablesOfEachFile() {
  static const std::vector<const TableDesc*> tables{
      &LocationRecord::table(), &CategoryRecord::table(), &CatHTMLRecord::table(),
      &HistoryRecord::table(), &SavedQueryRecord::table()};
  return tables;
}

QStringList tableFileNames() {
  QStringList names;
  for (const TableDesc* t : tablesOfEachFile())
    names << baseFileName(t->file) + QString::fromLatin1(kTableFileExtension);
  return names;
}

// Tables are opened first, then one transaction is begun, each file is read once, and last the
// copies are made. A folder with none of the files succeeds with an empty list.
bool snapshotTableFiles(const StorageOptions& from, const QString& toFolder, QStringList* copied,
                        QString* errorText) {
  Storage storage(from);
  std::vector<const TableDesc*> present;
  for (const TableDesc* t : tablesOfEachFile()) {
    if (!QFileInfo::exists(storage.filePath(*t))) continue;
    const Storage::Opened o = storage.openTable(*t, false, true, storage.options().lockRecoveryMs);
    if (o.result != kOpened) {
      if (errorText) *errorText = QStringLiteral("%1: %2").arg(storage.filePath(*t), o.errorText);
      return false;
    }
    present.push_back(t);
  }
  QStringList made;
  sqlite3* db = storage.handle();
  // Callers fill in errorText before calling this, since the ROLLBACK replaces the connection's
  // last error.
  auto fail = [&] {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const QString& name : made) QFile::remove(QDir(toFolder).filePath(name));
    return false;
  };
  // The read transaction (deferred: it takes no write lock): a first read in each file takes
  // its shared lock, held until the end, so every copy is of the same moment.
  if (sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (errorText) *errorText = engineText(db);
    return false;
  }
  // A loop of its own, ahead of the copying: if each file were first read just before its copy, a
  // program could commit to History while Locations was being copied, and the two copies would
  // differ in time. The count itself is not used.
  for (const TableDesc* t : present) {
    qint64 n = 0;
    if (!store::scalar(
            storage.handle(),
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(storage.schemaOf(*t)),
            &n)) {
      if (errorText)
        *errorText =
            QStringLiteral("%1: %2").arg(storage.filePath(*t), engineText(storage.handle()));
      return fail();
    }
  }
  for (const TableDesc* t : present) {
    const QString name = QFileInfo(storage.filePath(*t)).fileName();
    if (!backUpSchema(storage.handle(), storage.schemaOf(*t), *t, storage.options().passphrase,
                      QDir(toFolder).filePath(name), errorText))
      return fail();
    // Listed once its copy is complete and flushed, so a later failure removes it again.
    made << name;
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);  // it only read
  if (copied) *copied = made;
  return true;
}

// Stops at the first file with a problem. Files that do not exist are passed over, so an empty
// folder passes.
bool checkTableFiles(const QString& folder, const QString& passphrase, QString* errorText) {
  Storage storage(StorageOptions{folder, passphrase, 2000});
  for (const TableDesc* t : tablesOfEachFile()) {
    const QString path = storage.filePath(*t);
    if (!QFileInfo::exists(path)) continue;
    const Storage::Opened o = storage.openTable(*t, false, true, 2000);
    // An open that failed gives the problem itself; the integrity check runs just for a table that
    // opened, as it reads through the attached schema.
    QString problem = o.result == kOpened ? QString() : o.errorText;
    if (problem.isEmpty())
      problem = checkAfterUncleanClose(storage.handle(), storage.schemaOf(*t), path, true);
    if (!problem.isEmpty()) {
      if (errorText) *errorText = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), problem);
      return false;
    }
  }
  return true;
}

}  // namespace bv
