#pragma once
// What the fuzz targets share: the input as the bytes, the text or the file a reader takes, and
// a stop for a broken promise of a reader (libFuzzer reports the abort with its input).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace bv::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString text(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input written to a file of its own named `name`, in a folder removed with this.
class InputFile {
 public:
  InputFile(const std::uint8_t* data, std::size_t size, const QString& name)
      : path_(folder_.filePath(name)) {
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes(data, size)) != qint64(size)) std::abort();
  }
  const QString& path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

// Stops the run when a reader breaks what it promises its callers.
inline void require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

}  // namespace bv::fuzz
