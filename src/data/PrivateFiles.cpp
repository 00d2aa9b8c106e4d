// Folder and file modes of the program's own files: 0700 folders, 0600 files.
#include "data/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

namespace bv {
namespace {
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// A symbolic link is followed (the data folder may be kept elsewhere through
// links), but only a file the user owns has its mode changed: a link must not
// make the program change another user's file (root may change any).
bool tighten(const QByteArray& name) {
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return false;
  if ((st.st_mode & 077) == 0 || st.st_uid != ::geteuid()) return true;
  return ::chmod(name.constData(), st.st_mode & 0700) == 0;
}
}  // namespace

QString danglingLinkText(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  if (::stat(name.constData(), &st) == 0) return {};
  const int error = errno;
  return QStringLiteral("the symbolic link %1 leads to %2, which cannot be reached: %3")
      .arg(path, QFileInfo(path).symLinkTarget(), qt_error_string(error));
}

bool makePrivateFolder(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  // The missing folders, from the innermost out.
  QStringList missing;
  for (QString p = absolute; !p.isEmpty() && !QFileInfo::exists(p);
       p = QFileInfo(p).absolutePath()) {
    missing.prepend(p);
    if (p == QFileInfo(p).absolutePath()) break;  // the root
  }
  for (const QString& p : missing) {
    const QByteArray name = QFile::encodeName(p);
    // mkdir applies the umask; the chmod sets the mode whatever the umask is.
    if (::mkdir(name.constData(), kFolderMode) != 0 && errno != EEXIST) return false;
    ::chmod(name.constData(), kFolderMode);
  }
  return QFileInfo(absolute).isDir();
}

bool makePrivateFile(const QString& path, bool tightenExisting) {
  const QByteArray name = QFile::encodeName(path);
  if (QFileInfo::exists(path)) return !tightenExisting || tighten(name);
  if (!danglingLinkText(path).isEmpty()) return false;  // never a file made through it
  if (!makePrivateFolder(QFileInfo(path).absolutePath())) return false;
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd < 0) return errno == EEXIST && (!tightenExisting || tighten(name));
  const bool ok = ::fchmod(fd, kFileMode) == 0;
  ::close(fd);
  return ok;
}

bool makePrivateTableFile(const QString& path, bool tightenExisting) {
  if (tightenExisting)
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
      const QByteArray name = QFile::encodeName(path + QLatin1String(companion));
      if (::access(name.constData(), F_OK) == 0) tighten(name);
    }
  return makePrivateFile(path, tightenExisting);
}

}  // namespace bv
