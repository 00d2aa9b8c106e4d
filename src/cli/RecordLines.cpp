#include "cli/RecordLines.h"

#include <QIODevice>
#include <charconv>
#include <cstdint>

#include "cli/CommandLine.h"
#include "cli/FieldValues.h"
#include "data/FileManager.h"

namespace bv {
namespace {

constexpr size_t kFlushBytes = 1 << 16;

const char kHex[] = "0123456789abcdef";

// Whether any of the eight bytes needs more than a copy: a control character, a quote, a
// backslash or a byte of a character beyond ASCII. Each test is exact for the word as a whole.
bool needsCare(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto hasZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  return ((v | ((v - kOnes * 0x20) & ~v)) & kHigh) || hasZero(v ^ (kOnes * '"')) ||
         hasZero(v ^ (kOnes * '\\'));
}

void appendNumber(LineBuffer& out, qint64 n) {
  char* w = out.room(24);
  out.used(std::to_chars(w, w + 24, n).ptr);
}

}  // namespace

void appendJsonString(LineBuffer& out, QByteArrayView utf8) {
  const size_t start = out.size();
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  // A byte becomes at most six ("\u001f"); the two quotes come on top.
  char* w = out.room(static_cast<size_t>(utf8.size()) * 6 + 2);
  *w++ = '"';
  while (p < end) {
    // Plain ASCII goes over eight bytes at a time.
    for (std::uint64_t v; end - p >= 8; p += 8, w += 8) {
      std::memcpy(&v, p, 8);
      if (needsCare(v)) break;
      std::memcpy(w, p, 8);
    }
    if (p == end) break;
    const unsigned char c = *p;
    if (c >= 0x80) {
      const int n = utf8SequenceLength(p, end);
      if (n == 0) {  // not UTF-8: the whole text as a decoder makes it
        out.truncate(start);
        appendJsonString(out, QByteArrayView(QString::fromUtf8(utf8).toUtf8()));
        return;
      }
      std::memcpy(w, p, static_cast<size_t>(n));
      w += n;
      p += n;
      continue;
    }
    ++p;
    if (c >= 0x20 && c != '"' && c != '\\') {
      *w++ = static_cast<char>(c);
      continue;
    }
    *w++ = '\\';
    switch (c) {
      case '"':
      case '\\':
        *w++ = static_cast<char>(c);
        break;
      case '\b':
        *w++ = 'b';
        break;
      case '\f':
        *w++ = 'f';
        break;
      case '\n':
        *w++ = 'n';
        break;
      case '\r':
        *w++ = 'r';
        break;
      case '\t':
        *w++ = 't';
        break;
      default:
        std::memcpy(w, "u00", 3);
        w[3] = kHex[c >> 4];
        w[4] = kHex[c & 0xf];
        w += 5;
    }
  }
  *w++ = '"';
  out.used(w);
}

RecordLines::RecordLines(QTextStream& out, const TableDesc& table, bool json,
                         const QStringList& columns, const QStringList& hidden)
    : out_(out), json_(json) {
  if (!json) {
    for (const QString& c : columns) {
      parts_.push_back({static_cast<int>(fields_.size()), {}, table.field(c).isText()});
      fields_ << c;
    }
    return;
  }
  for (const FieldDesc& f : table.fields) {
    if (hidden.contains(f.name)) continue;
    parts_.push_back({static_cast<int>(fields_.size()), f.name.toStdString(), f.isText()});
    fields_ << f.name;
  }
  std::sort(parts_.begin(), parts_.end(),
            [](const Part& a, const Part& b) { return a.prefix < b.prefix; });
  char sep = '{';
  for (Part& p : parts_) {
    p.prefix = sep + ('"' + p.prefix + "\":");
    sep = ',';
  }
}

void RecordLines::add(const FieldRow& row) {
  json_ ? addJson(row) : addPlain(row);
  buffer_.append('\n');
  if (buffer_.size() >= kFlushBytes) flush();
}

void RecordLines::addJson(const FieldRow& row) {
  for (const Part& p : parts_) {
    buffer_.append(QByteArrayView(p.prefix.data(), static_cast<qsizetype>(p.prefix.size())));
    if (p.text)
      appendJsonString(buffer_, row.text(p.column));
    else
      appendNumber(buffer_, row.number(p.column));
  }
  buffer_.append('}');
}

void RecordLines::addPlain(const FieldRow& row) {
  for (const Part& p : parts_) {
    if (p.column > 0) buffer_.append('\t');
    if (p.text)
      buffer_.append(QByteArrayView(terminalText(QString::fromUtf8(row.text(p.column))).toUtf8()));
    else
      appendNumber(buffer_, row.number(p.column));
  }
}

void RecordLines::flush() {
  if (buffer_.size() == 0) return;
  // Straight to the device when the stream has one (standard output), else through the stream.
  if (QIODevice* device = out_.device()) {
    out_.flush();
    device->write(buffer_.data(), static_cast<qint64>(buffer_.size()));
  } else {
    out_ << QString::fromUtf8(buffer_.data(), static_cast<qsizetype>(buffer_.size()));
  }
  buffer_.clear();
}

}  // namespace bv
