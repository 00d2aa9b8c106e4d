#include "data/Paths.h"

#include <QDir>
#include <QStandardPaths>

#include "data/PrivateFiles.h"

namespace bv {
namespace {
QString fromEnv(const char* name) {
  return QString::fromLocal8Bit(qgetenv(name));
}

// The build's default owner passphrase (34 printable characters). It is in
// every copy of the program, so it keeps nobody who has the program from the
// data: a user who wants a passphrase of their own sets BRENVOLT_PASSPHRASE
// before the first start.
#ifndef BRENVOLT_DEFAULT_PASSPHRASE
#define BRENVOLT_DEFAULT_PASSPHRASE "Bv2k!Owner#Data$Key%1999^Aug&19*Lx"
#endif
}  // namespace

QString workingFolder() {
  QString home = fromEnv("BRENVOLT_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  QString data = fromEnv("XDG_DATA_HOME");
  if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/brenvolt");
}

QString configFolder() {
  QString config = fromEnv("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/brenvolt");
}

bool enterWorkingFolder(QString* error) {
  const QString folder = workingFolder();
  if (!makePrivateFolder(folder) || !QDir::setCurrent(folder)) {
    if (error) *error = QStringLiteral("Cannot use the working folder %1").arg(folder);
    return false;
  }
  return true;
}

QString ownerPassphrase() {
  QString p = fromEnv("BRENVOLT_PASSPHRASE");
  return p.isEmpty() ? QStringLiteral(BRENVOLT_DEFAULT_PASSPHRASE) : p;
}

}  // namespace bv
