// Reading only regular files, opened without waiting.
#include "data/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bv {
namespace {

QString kindText(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return QStringLiteral("Is a directory");
  return QStringLiteral("Not a regular file");
}

}  // namespace

QString notRegularFileText(const QString& path) {
  struct stat st {};
  if (path.isEmpty()) return qt_error_string(ENOENT);
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return qt_error_string(errno);
  return kindText(st);
}

bool openRegularFile(QFile& file, QString* errorText) {
  const QString path = file.fileName();
  QString error = notRegularFileText(path);
  if (error.isEmpty()) {
    // Without waiting: a FIFO that took the file's place since the look above
    // opens at once and is refused by the second look, at the open file.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
      error = qt_error_string(errno);
    } else if (::fstat(fd, &st) != 0) {
      error = qt_error_string(errno);
    } else {
      error = kindText(st);
    }
    if (error.isEmpty()) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
      error = file.errorString();
    }
    if (fd >= 0) ::close(fd);
  }
  if (errorText) *errorText = error;
  return false;
}

}  // namespace bv
