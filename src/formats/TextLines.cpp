#include "formats/TextLines.h"

#include <QRegularExpression>

#include "formats/ExportLocation.h"

namespace bv {
namespace {
constexpr qint64 kChunk = 1 << 16;

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes keep their Latin-1 value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QString fromWindows1252(const char* data, qsizetype length) {
  QString text(length, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < length; ++i) {
    // Unsigned first, since a plain char may be negative: 0x85 then gives kHigh[5], 0x2026.
    const auto b = static_cast<unsigned char>(data[i]);
    out[i] = b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return text;
}

bool isUtf8Text(const char* data, qsizetype length) {
  // Stateless makes a sequence cut off at the end an error instead of keeping it for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(QByteArrayView(data, length));
  return !utf8.hasError();
}

QByteArray declaredCharset(QByteArrayView head) {
  static const QRegularExpression meta(
      QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([a-z0-9_.:-]+)"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = meta.match(QString::fromLatin1(head));
  return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

void TextLines::chooseOtherThanUtf8(qint64 at) {
  device_.seek(at);
  const QByteArray name = declaredCharset(device_.peek(kChunk));
  static const QByteArrayList kWindows1252{"windows-1252", "cp1252",   "iso-8859-1", "latin1",
                                           "iso8859-1",    "us-ascii", "ascii"};
  // A set of two or four bytes a character cannot be read a line at a time:
  // such a declaration on a file that is neither is not believed.
  const bool wide = name.startsWith("utf-16") || name.startsWith("utf-32") ||
                    name.startsWith("ucs-") || name.startsWith("utf16") || name.startsWith("utf32");
  if (!name.isEmpty() && name != "utf-8" && name != "utf8" && !wide) {
    if (kWindows1252.contains(name)) return;  // read as Windows-1252, which these are in practice
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
      declared_.emplace(std::move(decoder));
      return;
    }
  }
  // Line by line when more of the lines beyond ASCII are UTF-8 than are not.
  qint64 utf8Lines = 0, otherLines = 0;
  QByteArray pending;
  auto census = [&](QByteArrayView line) {
    if (isAscii(line)) return;
    if (isUtf8Text(line.data(), line.size()))
      ++utf8Lines;
    else
      ++otherLines;
  };
  while (!device_.atEnd()) {
    const QByteArray chunk = device_.read(kChunk);
    if (chunk.isEmpty()) break;
    pending += chunk;
    qsizetype from = 0;
    for (qsizetype nl = pending.indexOf('\n'); nl >= 0; nl = pending.indexOf('\n', from)) {
      census(QByteArrayView(pending).sliced(from, nl - from));
      from = nl + 1;
    }
    pending.remove(0, from);
  }
  census(pending);
  perLine_ = utf8Lines > otherLines;
}

TextLines::TextLines(QIODevice& device) : device_(device) {
  if (device_.isSequential()) {
    perLine_ = true;
    return;
  }
  size_ = device_.size();
  // One pass over the file decides its encoding for every line.
  const qint64 at = device_.pos();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QByteArray chunk;
  while (!device_.atEnd()) {
    chunk = device_.read(kChunk);
    if (chunk.isEmpty()) break;
    const QString text = utf8.decode(chunk);
    if (utf8.hasError()) break;
  }
  const QString rest =
      utf8.decode(QByteArray());  // a sequence cut off by the end of the file is an error too
  utf8_ = !utf8.hasError();
  if (!utf8_) chooseOtherThanUtf8(at);
  device_.seek(at);
}

bool TextLines::fill() {
  if (atEnd_) return false;
  if (start_ > 0) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  const QByteArray more = device_.read(kChunk);
  if (more.isEmpty()) {
    if (!device_.atEnd()) error_ = device_.errorString();
    atEnd_ = true;
    return false;
  }
  buffer_.append(more);
  return true;
}

QString TextLines::decode(const char* data, qsizetype length) {
  if (declared_) return declared_->decode(QByteArrayView(data, length));
  const bool utf8 = perLine_ ? isUtf8Text(data, length) : utf8_;
  return utf8 ? QString::fromUtf8(data, length) : fromWindows1252(data, length);
}

std::optional<QString> TextLines::next() {
  if (first_) {
    first_ = false;
    // A read may bring fewer than the three bytes of the mark.
    while (buffer_.size() < 3 && fill()) {
    }
    if (buffer_.startsWith("\xEF\xBB\xBF")) {
      start_ = 3;
      consumed_ = 3;
    }
  }
  qsizetype searchFrom = start_;
  for (;;) {
    const char* begin = buffer_.constData() + searchFrom;
    const char* end = buffer_.constData() + buffer_.size();
    const char* p = begin;
    while (p < end && *p != '\n' && *p != '\r') ++p;
    if (p < end) {
      // A CR at the end of the buffer may be the first half of CR LF.
      if (*p == '\r' && p + 1 == end && !atEnd_) {
        // With start_ at 100 and the CR at 109 the offset is 9; fill() moves start_ to 0 and the
        // search resumes at 9.
        const qsizetype offset = p - buffer_.constData() - start_;
        if (fill()) {
          searchFrom = start_ + offset;
          continue;
        }
        // Even a failed fill() may have shifted the buffer, so the old pointer no longer holds.
        p = buffer_.constData() + start_ + offset;
      }
      const qsizetype lineStart = start_;
      const qsizetype lineLength = p - (buffer_.constData() + lineStart);
      qsizetype skip = 1;
      if (*p == '\r' && p + 1 < buffer_.constData() + buffer_.size() && p[1] == '\n') skip = 2;
      QString line = decode(buffer_.constData() + lineStart, lineLength);
      start_ = lineStart + lineLength + skip;
      consumed_ += lineLength + skip;
      return line;
    }
    // These bytes hold no line end; skipping them after fill() keeps a very long line from being
    // searched again with each chunk.
    const qsizetype scanned = buffer_.size() - start_;
    if (!fill()) {
      // After a read error the unfinished line is dropped, not passed off as whole.
      if (buffer_.size() - start_ == 0 || !error_.isEmpty()) return std::nullopt;
      // The last line, without a line end.
      QString line = decode(buffer_.constData() + start_, buffer_.size() - start_);
      consumed_ += buffer_.size() - start_;
      start_ = buffer_.size();
      return line;
    }
    searchFrom = start_ + scanned;
  }
}

}  // namespace bv
