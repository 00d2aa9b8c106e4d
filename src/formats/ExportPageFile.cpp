// Writing an export page through a temporary file that replaces the target when complete.
#include "formats/ExportPageFile.h"

namespace bv {

bool ExportPageFile::open(const QString& path) {
  discard();
  path_ = path;
  failed_ = false;
  error_.clear();
  file_.setFileName(path);
  // No direct write when the temporary file cannot be made: that would cut the old page first.
  file_.setDirectWriteFallback(false);
  if (!file_.open(QIODevice::WriteOnly)) {
    error_ = file_.errorString();
    failed_ = true;
    return false;
  }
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

void ExportPageFile::writeUtf8Line(const QByteArray& line) {
  if (!open_ || failed_) return;
  buffer_ += line;
  endLine();
}

void ExportPageFile::endLine() {
  if (!open_ || failed_) {
    buffer_.clear();
    return;
  }
  buffer_ += '\n';
  flushIfFull();
}

void ExportPageFile::flushIfFull() {
  if (buffer_.size() >= kFlushAt) flush();
}

bool ExportPageFile::flush() {
  if (failed_) return false;
  if (buffer_.isEmpty()) return true;
  const qint64 n = file_.write(buffer_);
  buffer_.clear();
  if (n < 0 || file_.error() != QFileDevice::NoError) {
    error_ = file_.errorString();
    failed_ = true;
    return false;
  }
  return true;
}

bool ExportPageFile::commit() {
  if (!open_) return false;
  open_ = false;
  if (!flush() || !file_.flush() || file_.error() != QFileDevice::NoError) {
    if (!failed_) error_ = file_.errorString();
    failed_ = true;
    file_.cancelWriting();
    file_.commit();  // with writing cancelled this only removes the temporary file
    return false;
  }
  if (!file_.commit()) {
    error_ = file_.errorString();
    failed_ = true;
    return false;
  }
  return true;
}

void ExportPageFile::discard() {
  buffer_.clear();
  if (!open_) return;
  open_ = false;
  file_.cancelWriting();
  file_.commit();
}

}  // namespace bv
