#pragma once
// "Back Up" and "Restore" of the program's own backup: one file (BackupArchive.h) holding a
// consistent copy of every table file (TableFilesSnapshot.h), POSITION.INI beside them, and the
// INI files of the configuration folder.
//
// A restore unpacks the file into a new folder beside the data folder, checks that every table
// file in it opens with the passphrase, carries over the other files the data folder holds,
// and only then puts the new folder in the data folder's place in one step (the old one is
// kept until then, and removed after). The INI files follow, each replaced whole. A restore
// that stops at any point before that step, killed or failed, leaves the data as it was.
#include <QString>
#include <QStringList>

#include "jobs/Job.h"

namespace bv {

// The member that marks a backup file of this program, first in the file, and its text.
inline const QString kBackupMarkName = QStringLiteral("brenvolt-backup.txt");
inline const QByteArray kBackupMarkText = "Brenvolt 2000 backup 1\n";

// The files of the data folder and of the configuration folder that a backup holds (besides the
// table files), and the member names they have in it ("data/URL_C.db", "config/WIN.INI").
QStringList backedUpIniFiles(bool dataFolder);
QString dataMember(const QString& fileName);
QString configMember(const QString& fileName);

class BackupJob final : public Job {
 public:
  // The data folder and passphrase are the job's store connection's.
  BackupJob(QString file, QString configFolder);
  // Done with the text "FILE written: n files."; failed with the reason (shown as well).
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

 private:
  QString file_;
  QString configFolder_;
};

class RestoreJob final : public Job {
 public:
  RestoreJob(QString file, QString dataFolder, QString configFolder, QString passphrase);
  // Done when the backup's data is in place; failed, with nothing changed, otherwise. It uses
  // no store connection of its own.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

 private:
  QString file_;
  QString dataFolder_;
  QString configFolder_;
  QString passphrase_;
};

}  // namespace bv
