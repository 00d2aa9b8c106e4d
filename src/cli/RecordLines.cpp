#include "cli/RecordLines.h"

#include <QIODevice>
#include <algorithm>

#include "cli/CommandLine.h"
#include "cli/FieldValues.h"
#include "data/FileManager.h"

namespace bv {
namespace {

constexpr size_t kFlushBytes = 1 << 16;

const char kHex[] = "0123456789abcdef";

}  // namespace

void appendJsonString(std::string& out, QByteArrayView utf8) {
  out += '"';
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    const char* plain = p;
    while (p < end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
    out.append(plain, static_cast<size_t>(p - plain));
    if (p == end) break;
    const auto c = static_cast<unsigned char>(*p++);
    out += '\\';
    switch (c) {
      case '"':
      case '\\':
        out += static_cast<char>(c);
        break;
      case '\b':
        out += 'b';
        break;
      case '\f':
        out += 'f';
        break;
      case '\n':
        out += 'n';
        break;
      case '\r':
        out += 'r';
        break;
      case '\t':
        out += 't';
        break;
      default:
        out += "u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
  }
  out += '"';
}

RecordLines::RecordLines(QTextStream& out, const TableDesc& table, bool json,
                         const QStringList& columns, const QStringList& hidden)
    : out_(out), json_(json) {
  if (!json) {
    for (const QString& c : columns) {
      parts_.push_back(
          {static_cast<int>(fields_.size()), c.toStdString(), table.field(c).isText()});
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
            [](const Part& a, const Part& b) { return a.name < b.name; });
}

void RecordLines::add(const FieldRow& row) {
  json_ ? addJson(row) : addPlain(row);
  buffer_ += '\n';
  if (buffer_.size() >= kFlushBytes) flush();
}

void RecordLines::addJson(const FieldRow& row) {
  char sep = '{';
  for (const Part& p : parts_) {
    buffer_ += sep;
    sep = ',';
    buffer_ += '"';
    buffer_ += p.name;
    buffer_ += "\":";
    if (!p.text) {
      buffer_ += std::to_string(row.number(p.column));
      continue;
    }
    const QByteArrayView text = row.text(p.column);
    // Stored text is UTF-8; anything else goes through the replacement a decoder makes of it.
    if (isValidUtf8(QByteArray::fromRawData(text.data(), text.size())))
      appendJsonString(buffer_, text);
    else
      appendJsonString(buffer_, QByteArrayView(QString::fromUtf8(text).toUtf8()));
  }
  buffer_ += '}';
}

void RecordLines::addPlain(const FieldRow& row) {
  for (const Part& p : parts_) {
    if (p.column > 0) buffer_ += '\t';
    buffer_ += p.text ? terminalText(QString::fromUtf8(row.text(p.column))).toStdString()
                      : std::to_string(row.number(p.column));
  }
}

void RecordLines::flush() {
  if (buffer_.empty()) return;
  // Straight to the device when the stream has one (standard output), else through the stream.
  if (QIODevice* device = out_.device()) {
    out_.flush();
    device->write(buffer_.data(), static_cast<qint64>(buffer_.size()));
  } else {
    out_ << QString::fromStdString(buffer_);
  }
  buffer_.clear();
}

}  // namespace bv
