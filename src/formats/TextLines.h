#pragma once
// The lines of an outside text file, each delivered whole whatever its length
// (bookmark exports carry icons of many kilobytes on one line). The text is
// UTF-8, with or without a byte-order mark. A file that is not valid UTF-8 is
// read in the character set its META tag declares; without one, a file most
// of whose lines beyond ASCII are UTF-8 is decided line by line (a stray byte
// spoils only its own line), and any other is read as Windows-1252. Lines end
// at LF, CR LF or a lone CR.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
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
  QString decode(const char* data, qsizetype length);
  // For a file that is not valid UTF-8: its declared character set, else per line or Windows-1252.
  void chooseOtherThanUtf8(qint64 at);

  QIODevice& device_;
  QByteArray buffer_;
  qsizetype start_ = 0;  // first unread byte of buffer_
  qint64 consumed_ = 0;
  qint64 size_ = 0;
  bool utf8_ = true;
  bool perLine_ = false;  // each line decoded on its own (a sequential device, a mixed file)
  std::optional<QStringDecoder> declared_;  // the character set the file declares
  bool atEnd_ = false;
  bool first_ = true;
  QString error_;
};

// Windows-1252 bytes as text.
QString fromWindows1252(const char* data, qsizetype length);
bool isUtf8Text(const char* data, qsizetype length);
// The character set a META tag in the text declares ("x-mac-roman"), empty when none.
QByteArray declaredCharset(QByteArrayView head);

}  // namespace bv
