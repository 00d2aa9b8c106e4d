#pragma once
// The lines of an outside text file, each delivered whole whatever its length
// (bookmark exports carry icons of many kilobytes on one line). The text is
// UTF-8, with or without a byte-order mark; a file that is not valid UTF-8 is
// read as Windows-1252. Lines end at LF, CR LF or a lone CR.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace bv {

class TextLines {
 public:
  // The device must be open for reading. A seekable device is checked for
  // valid UTF-8 first (and rewound); a sequential one is decided line by line.
  explicit TextLines(QIODevice& device);

  // The next line without its line end; nullopt at the end or on a read error.
  std::optional<QString> next();
  // Bytes consumed so far and the size of the device (0 when unknown).
  qint64 position() const { return consumed_; }
  qint64 size() const { return size_; }
  // The read error, empty when the file was read to its end.
  const QString& errorText() const { return error_; }
  bool isUtf8() const { return utf8_; }

 private:
  bool fill();
  QString decode(const char* data, qsizetype length) const;

  QIODevice& device_;
  QByteArray buffer_;
  qsizetype start_ = 0;  // first unread byte of buffer_
  qint64 consumed_ = 0;
  qint64 size_ = 0;
  bool utf8_ = true;
  bool perLine_ = false;  // sequential device: each line decoded on its own
  bool atEnd_ = false;
  bool first_ = true;
  QString error_;
};

// Windows-1252 bytes as text.
QString fromWindows1252(const char* data, qsizetype length);
bool isUtf8Text(const char* data, qsizetype length);

}  // namespace bv
