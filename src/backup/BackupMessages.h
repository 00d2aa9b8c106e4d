#pragma once
// The messages of the program's own backup and restore.
#include "platform/MessageService.h"

namespace bv::msg {

inline const QString kBackupTitle = QStringLiteral("Backup and Restore");

// "Backup and Restore": "FILE could not be written: REASON"
Message backupFailed(const QString& file, const QString& reason);
// "Backup and Restore": "FILE was not restored: REASON The data is as it was."
Message restoreFailed(const QString& file, const QString& reason);
// The question before a restore (Yes, No; No by default).
Message confirmRestore(const QString& file);
// After a backup: "FILE written: n files."
QString backupWrittenText(const QString& file, int files);
// After a restore: "FILE restored."
QString restoredText(const QString& file);

}  // namespace bv::msg
