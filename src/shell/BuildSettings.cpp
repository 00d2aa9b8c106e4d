/*
 * Picks the backup program anew at each call from three sources in turn; one that is empty or only
 * blanks counts as absent.
 */
#include "shell/BuildSettings.h"

#include "platform/IniFile.h"

namespace bv {

QString backupProgram(const IniFile& brenvoltIni) {
  const QString fromEnvironment = qEnvironmentVariable("BRENVOLT_BACKUP_PROGRAM").trimmed();
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  const QString fromIni =
      brenvoltIni.value(QStringLiteral("Settings"), QStringLiteral("BackupProgram")).trimmed();
  if (!fromIni.isEmpty()) return fromIni;
  return QStringLiteral(BRENVOLT_BACKUP_PROGRAM);
}

}  // namespace bv
