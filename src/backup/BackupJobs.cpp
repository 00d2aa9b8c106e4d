// The backup and the restore as jobs.
#include "backup/BackupJobs.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "backup/BackupArchive.h"
#include "backup/BackupMessages.h"
#include "data/FileIntegrity.h"
#include "data/PrivateFiles.h"
#include "data/Storage.h"
#include "data/TableFilesSnapshot.h"

namespace bv {
namespace {

const QString kDataPrefix = QStringLiteral("data/");
const QString kConfigPrefix = QStringLiteral("config/");

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Whether a name in the data folder is one of the program's own files: a table file, the
// transaction file, their journals and open marks, POSITION.INI.
bool isOwnDataFile(const QString& name) {
  QStringList own = tableFileNames();
  own << QString::fromLatin1(kTransactionFile);
  const QString bare = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
  for (const QString& o : own)
    if (bare == o || bare.startsWith(o + QLatin1Char('-')) || bare.startsWith(o + QLatin1Char('.')))
      return true;
  return backedUpIniFiles(true).contains(name, Qt::CaseInsensitive);
}

// The new folders of restores whose process has ended: "<prefix><pid>-XXXXXX".
void removeLeftovers(const QDir& parent, const QString& prefix) {
  for (const QString& name : parent.entryList({prefix + QLatin1Char('*')},
                                              QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
    bool number = false;
    const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
    if (!number || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    QDir(parent.filePath(name)).removeRecursively();
  }
}

}  // namespace

QStringList backedUpIniFiles(bool dataFolder) {
  if (dataFolder) return {QStringLiteral("POSITION.INI")};
  return {QStringLiteral("BRENVOLT.INI"), QStringLiteral("WIN.INI"),
          QStringLiteral("CPCSRPTS.INI")};
}

QString dataMember(const QString& fileName) {
  return kDataPrefix + fileName;
}

QString configMember(const QString& fileName) {
  return kConfigPrefix + fileName;
}

BackupJob::BackupJob(QString file, QString configFolder)
    : file_(std::move(file)), configFolder_(std::move(configFolder)) {}

JobResult BackupJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  auto failed = [&](const QString& reason) {
    messages().show(msg::backupFailed(file_, reason));
    return JobResult::failed(reason);
  };
  const StorageOptions& options = storage().options();
  const QDir data(options.folder.isEmpty() ? QDir::currentPath() : options.folder);
  progress.setText(QStringLiteral("Backing up"));
  // The copies of the table files go to a private folder of their own first: the archive is
  // written from them, never from the files the program may be changing.
  QTemporaryDir copies;
  if (!copies.isValid()) return failed(copies.errorString());
  QStringList copied;
  QString error;
  if (!snapshotTableFiles(options, copies.path(), &copied, &error)) return failed(error);
  const int total = static_cast<int>(copied.size()) + 4;
  int done = 0;
  progress.setProgress(done, total);
  BackupArchiveWriter archive(file_);
  if (!archive.open() || !archive.addData(kBackupMarkName, kBackupMarkText))
    return failed(archive.errorText());
  auto add = [&](const QString& member, const QString& path) {
    if (cancelled) return false;
    progress.setProgress(++done, total);
    return archive.addFile(member, path);
  };
  int files = 0;
  for (const QString& name : copied) {
    if (!add(dataMember(name), QDir(copies.path()).filePath(name))) break;
    ++files;
  }
  for (bool dataFolder : {true, false})
    for (const QString& name : backedUpIniFiles(dataFolder)) {
      const QString path = (dataFolder ? data : QDir(configFolder_)).filePath(name);
      if (!archive.errorText().isEmpty() || cancelled || !QFileInfo::exists(path)) continue;
      if (add(dataFolder ? dataMember(name) : configMember(name), path)) ++files;
    }
  if (cancelled) return JobResult::cancelled();  // the target is left as it was
  if (!archive.errorText().isEmpty() || !archive.commit()) return failed(archive.errorText());
  progress.setProgress(total, total);
  return JobResult::done(msg::backupWrittenText(file_, files));
}

RestoreJob::RestoreJob(QString file, QString dataFolder, QString configFolder, QString passphrase)
    : file_(std::move(file)),
      // A data folder reached through a link is replaced where it is, the link kept.
      dataFolder_(QFileInfo(dataFolder).exists() ? QFileInfo(dataFolder).canonicalFilePath()
                                                 : QDir(dataFolder).absolutePath()),
      configFolder_(QDir(configFolder).absolutePath()),
      passphrase_(std::move(passphrase)) {}

JobResult RestoreJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  QString staging;
  QHash<QString, QString> iniPlaces;  // each restored INI file's temporary name, by its target
  auto cleanUp = [&] {
    if (!staging.isEmpty()) QDir(staging).removeRecursively();
    for (auto it = iniPlaces.cbegin(); it != iniPlaces.cend(); ++it) QFile::remove(it.value());
  };
  auto failed = [&](const QString& reason) {
    cleanUp();
    messages().show(msg::restoreFailed(file_, reason));
    return JobResult::failed(reason);
  };
  progress.setText(QStringLiteral("Restoring"));
  for (const QString& name : tableFileNames())
    if (heldByAnotherProgram(QDir(dataFolder_).filePath(name)))
      return failed(QStringLiteral("%1 is in use by another program; close it first").arg(name));

  // The new folder beside the data folder, on the same file system, so it can take its place.
  const QFileInfo dataInfo(dataFolder_);
  if (!makePrivateFolder(dataInfo.absolutePath()) || !makePrivateFolder(configFolder_))
    return failed(QStringLiteral("the folders cannot be made"));
  // Named with the process, so that the next restore removes what a killed one left.
  const QString stagingPrefix =
      QLatin1Char('.') + dataInfo.fileName() + QStringLiteral(".restore-");
  removeLeftovers(QDir(dataInfo.absolutePath()), stagingPrefix);
  QByteArray pattern = QFile::encodeName(
      QDir(dataInfo.absolutePath())
          .filePath(stagingPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
  if (!::mkdtemp(pattern.data())) return failed(systemError());
  staging = QFile::decodeName(pattern);

  // Each name of the file is looked up among the program's own: nothing else is unpacked.
  QStringList dataNames = tableFileNames() + backedUpIniFiles(true);
  const QStringList configNames = backedUpIniFiles(false);
  int member = 0;
  bool foreign = false;  // the first member is not the mark of a backup file
  const int steps = static_cast<int>(dataNames.size() + configNames.size()) + 3;
  MemberPlace placeOf = [&](const QString& name) -> QString {
    progress.setProgress(++member, steps);
    if (cancelled) return {};
    if (member == 1) {
      foreign = name != kBackupMarkName;
      return foreign ? QString() : QDir(staging).filePath(name);
    }
    if (name.startsWith(kDataPrefix) && dataNames.contains(name.mid(kDataPrefix.size())))
      return QDir(staging).filePath(name.mid(kDataPrefix.size()));
    if (name.startsWith(kConfigPrefix) && configNames.contains(name.mid(kConfigPrefix.size()))) {
      const QString target = QDir(configFolder_).filePath(name.mid(kConfigPrefix.size()));
      const QString temporary = QDir(configFolder_)
                                    .filePath(QStringLiteral(".%1.restore-%2")
                                                  .arg(QFileInfo(target).fileName())
                                                  .arg(::getpid()));
      QFile::remove(temporary);  // left by a restore that ended before its end
      iniPlaces.insert(target, temporary);
      return temporary;
    }
    return {};
  };
  QStringList names;
  QString error;
  if (!readBackupArchive(file_, placeOf, &names, &error)) {
    if (cancelled) {
      cleanUp();
      return JobResult::cancelled();
    }
    return failed(foreign ? QStringLiteral("%1: not a backup file of this program").arg(file_)
                          : error);
  }
  QFile mark(QDir(staging).filePath(kBackupMarkName));
  if (names.isEmpty() || !mark.open(QIODevice::ReadOnly) || mark.readAll() != kBackupMarkText)
    return failed(QStringLiteral("%1: not a backup file of this program").arg(file_));
  mark.remove();

  // Every table file must open with this passphrase before anything is replaced.
  progress.setProgress(++member, steps);
  if (!checkTableFiles(staging, passphrase_, &error)) return failed(error);
  QFile::remove(QDir(staging).filePath(QString::fromLatin1(kTransactionFile)));
  if (cancelled) {
    cleanUp();
    return JobResult::cancelled();
  }

  // What else the data folder holds (the user's own files) goes along, by hard link.
  if (dataInfo.isDir()) {
    const QDir old(dataFolder_);
    for (const QFileInfo& f :
         old.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (isOwnDataFile(f.fileName())) continue;
      if (f.isDir() && !f.isSymLink())
        return failed(QStringLiteral("the data folder holds the folder %1").arg(f.fileName()));
      if (::linkat(AT_FDCWD, QFile::encodeName(f.absoluteFilePath()).constData(), AT_FDCWD,
                   QFile::encodeName(QDir(staging).filePath(f.fileName())).constData(), 0) != 0)
        return failed(QStringLiteral("%1: %2").arg(f.absoluteFilePath(), systemError()));
    }
  }
  // The new folder takes the old one's mode (a folder the user chose may be shared).
  struct stat was {};
  if (dataInfo.exists() && ::stat(QFile::encodeName(dataFolder_).constData(), &was) == 0)
    ::chmod(QFile::encodeName(staging).constData(), was.st_mode & 07777);
  if (!syncFolder(staging)) return failed(systemError());
  progress.setProgress(++member, steps);

  // The one step that replaces the data: the two folders change places (or the new one takes
  // the place of a missing one), and the old one is removed afterwards.
  const QByteArray from = QFile::encodeName(staging);
  const QByteArray to = QFile::encodeName(dataFolder_);
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(),
                  dataInfo.exists() ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0)
    return failed(systemError());
  syncFolder(dataInfo.absolutePath());
  QDir(staging).removeRecursively();  // the old data
  staging.clear();
  for (auto it = iniPlaces.cbegin(); it != iniPlaces.cend(); ++it)
    ::rename(QFile::encodeName(it.value()).constData(), QFile::encodeName(it.key()).constData());
  iniPlaces.clear();
  syncFolder(configFolder_);
  progress.setProgress(steps, steps);
  return JobResult::done(msg::restoredText(file_));
}

}  // namespace bv
