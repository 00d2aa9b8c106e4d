// Writing an export page through a temporary file that replaces the target when complete.
#include "formats/ExportPageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>
#include <cerrno>
#include <utility>

namespace bv {
namespace {

// The target a write to `path` reaches: symbolic links are followed, so the
// page replaces the file a link points to, not the link.
QString finalTarget(const QString& path) {
  QFileInfo f(path);
  for (int depth = 0; depth < 128 && f.isSymLink(); ++depth) {
    f.setFile(f.symLinkTarget());
    if (!f.isSymLink()) return f.filePath();
  }
  return path;
}

// A name beside the target that no file has yet is tried until one is free.
QByteArray freshName(const QByteArray& target) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray name = target + ".XXXXXX";
  for (qsizetype i = name.size() - 6; i < name.size(); ++i)
    name[i] = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
  return name;
}

bool writeAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Renames the temporary file over the target. The old file is held open over
// the rename, so that it is let go (and its room given back) on another
// thread: on some disks giving back room waits for the device, and the export
// need not wait with it. errno tells a failure.
bool renameOver(const QByteArray& temporary, const QByteArray& target) {
  struct stat was {};
  const int old = ::stat(target.constData(), &was) == 0 && S_ISREG(was.st_mode)
                      ? ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                      : -1;
  const bool placed = ::rename(temporary.constData(), target.constData()) == 0;
  const int error = errno;
  if (old >= 0) QThreadPool::globalInstance()->start([old] { ::close(old); });
  errno = error;
  return placed;
}

}  // namespace

bool ExportPageFile::open(const QString& path) {
  discard();
  path_ = path;
  failed_ = false;
  error_.clear();
  const QFileInfo existing(path);
  if (existing.exists() && !existing.isWritable()) {
    error_ = QStringLiteral("Existing file %1 is not writable").arg(path);
    failed_ = true;
    return false;
  }
  if (existing.isDir()) {
    error_ = QStringLiteral("Filename refers to a directory");
    failed_ = true;
    return false;
  }
  target_ = QFile::encodeName(finalTarget(path));
  struct stat old {};
  const bool replacing = ::stat(target_.constData(), &old) == 0;
  // Until it takes the old file's permissions, the new one is the owner's alone.
  const mode_t mode = replacing || ownerOnly_ ? 0600 : 0666;
  // No direct write when the temporary file cannot be made: that would cut the old page first.
  const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target_)).path());
  fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  anonymous_ = fd_ >= 0;
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one beside the target.
    for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
      tempName_ = freshName(target_);
      fd_ = ::open(tempName_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
      if (fd_ < 0 && errno != EEXIST) break;
    }
  }
  if (fd_ < 0) {
    fail(errno);
    tempName_.clear();
    return false;
  }
  if (replacing) ::fchmod(fd_, old.st_mode & (ownerOnly_ ? 07700 : 07777));
  open_ = true;
  buffer_.clear();
  buffer_.reserve(kFlushAt + 4096);
  return true;
}

void ExportPageFile::writeLine(QStringView line) {
  if (!open_ || failed_) return;
  buffer_ += line.toUtf8();
  endLine();
}

void ExportPageFile::endLine() {
  if (!open_ || failed_) {
    buffer_.resize(0);
    return;
  }
  buffer_ += '\n';
  flushIfFull();
}

void ExportPageFile::flushIfFull() {
  if (buffer_.size() >= kFlushAt) flush();
}

void ExportPageFile::fail(int error) {
  error_ = qt_error_string(error);
  failed_ = true;
}

bool ExportPageFile::flush() {
  if (failed_) return false;
  if (buffer_.isEmpty()) return true;
  const bool ok = writeAll(fd_, buffer_.constData(), buffer_.size());
  buffer_.resize(0);  // keeps its room (clear() would give it back) for the next lines
  if (!ok) fail(errno);
  return ok;
}

void ExportPageFile::closeTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.isEmpty()) ::unlink(tempName_.constData());
  tempName_.clear();
}

bool ExportPageFile::nameTemporary() {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
  for (int tries = 0; tries < 100; ++tries) {
    tempName_ = freshName(target_);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, tempName_.constData(), AT_SYMLINK_FOLLOW) ==
        0)
      return true;
    const int error = errno;
    tempName_.clear();
    errno = error;
    if (error != EEXIST) return false;
  }
  return false;
}

bool ExportPageFile::commit() {
  if (!open_) return false;
  open_ = false;
  if (!flush()) {
    closeTemporary();
    return false;
  }
  bool placed = false;
  int error = 0;
  if (anonymous_) {
    // The unnamed file gets the target's name at once when there is none yet,
    // else a fresh name that then replaces the target.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    placed =
        ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target_.constData(), AT_SYMLINK_FOLLOW) == 0;
    if (!placed && errno == EEXIST) nameTemporary();
    error = errno;
  }
  if (!placed && !tempName_.isEmpty()) {
    placed = renameOver(tempName_, target_);
    error = errno;
    if (placed) tempName_.clear();
  }
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!placed || !closed) {
    fail(placed ? closeError : error);
    closeTemporary();
    return false;
  }
  return true;
}

std::optional<WrittenPage> ExportPageFile::setAside() {
  if (!open_) return std::nullopt;
  open_ = false;
  if (!flush()) {
    closeTemporary();
    return std::nullopt;
  }
  if (anonymous_ && !nameTemporary()) {
    fail(errno);
    closeTemporary();
    return std::nullopt;
  }
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!closed) {
    fail(closeError);
    closeTemporary();
    return std::nullopt;
  }
  return WrittenPage{path_, target_, std::exchange(tempName_, {})};
}

void ExportPageFile::discard() {
  buffer_.clear();
  if (!open_) return;
  open_ = false;
  closeTemporary();
}

bool ExportPageSet::place(QString* failedPath, QString* errorText) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (renameOver(pages_[i].temporary, pages_[i].target)) continue;
    const int error = errno;
    if (failedPath) *failedPath = pages_[i].path;
    if (errorText) *errorText = qt_error_string(error);
    pages_.erase(pages_.begin(), pages_.begin() + static_cast<std::ptrdiff_t>(i));
    discard();
    return false;
  }
  pages_.clear();
  return true;
}

void ExportPageSet::discard() {
  for (const WrittenPage& page : pages_) ::unlink(page.temporary.constData());
  pages_.clear();
}

}  // namespace bv
