#pragma once
// A Wine prefix made for a test in a folder of its own: drive_c with the link
// dosdevices/c: -> ../drive_c, and a user.reg written by the test. While it
// lives, WINEPREFIX names it and HOME is a folder beside it, so the favorites
// lookup sees only what the test made.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fakes/ScopedEnvironment.h"

namespace bv::test {

class WinePrefix {
 public:
  WinePrefix() {
    QDir(root.path()).mkpath(QStringLiteral("prefix/drive_c"));
    QDir(root.path()).mkpath(QStringLiteral("prefix/dosdevices"));
    QDir(root.path()).mkpath(QStringLiteral("home"));
    QFile::link(QStringLiteral("../drive_c"), path(QStringLiteral("dosdevices/c:")));
    env.set("WINEPREFIX", prefix());
    env.set("HOME", home());
  }
  QString prefix() const { return root.filePath(QStringLiteral("prefix")); }
  QString home() const { return root.filePath(QStringLiteral("home")); }
  QString path(const QString& inPrefix) const { return QDir(prefix()).filePath(inPrefix); }
  // A folder under drive_c (made with its parents); its path.
  QString driveFolder(const QString& relative) const {
    QDir(path(QStringLiteral("drive_c"))).mkpath(relative);
    return path(QStringLiteral("drive_c/") + relative);
  }
  void writeUserReg(const QByteArray& text) const {
    QFile f(path(QStringLiteral("user.reg")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
  }
  // A user.reg whose shell folders name `windowsPath` (backslashes as written in the file) as
  // the favorites.
  void nameFavorites(const QByteArray& windowsPath) const {
    writeUserReg(
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] "
        "1700000000\n#time=1da0c4e2f3a4b5c\n\"Favorites\"=\"" +
        windowsPath + "\"\n");
  }

  QTemporaryDir root;
  ScopedEnvironment env;
};

}  // namespace bv::test
