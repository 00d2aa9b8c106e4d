// The texts of the backup and the restore.
#include "backup/BackupMessages.h"

namespace bv::msg {

// Builds the wording of the backup and the restore, and shows nothing itself. The jobs show the
// two failure messages, BackupWindow asks the question, and the two plain texts become the result
// of a finished job.
Message backupFailed(const QString& file, const QString& reason) {
  return Message::information(kBackupTitle,
                              QStringLiteral("%1 could not be written: %2").arg(file, reason),
                              MessageIcon::Stop);
}

// The text promises unchanged data, so it fits only failures before RestoreJob exchanges the
// folders; after that step the job reports no failure.
Message restoreFailed(const QString& file, const QString& reason) {
  return Message::information(
      kBackupTitle,
      QStringLiteral("%1 was not restored: %2. The data is as it was.").arg(file, reason),
      MessageIcon::Stop);
}

Message confirmRestore(const QString& file) {
  Message m = Message::question(
      kBackupTitle,
      QStringLiteral("Restoring %1 replaces every location, category, fragment, history entry, "
                     "saved query and setting with those of the backup. Do you want to restore "
                     "it?")
          .arg(file),
      Button::No);
  m.icon = MessageIcon::Exclamation;
  return m;
}

QString backupWrittenText(const QString& file, int files) {
  return QStringLiteral("%1 written: %2 files.").arg(file).arg(files);
}

QString restoredText(const QString& file) {
  return QStringLiteral("%1 restored.").arg(file);
}

}  // namespace bv::msg
