// The ASCII and comma-delimited lines, built straight into the file's buffer.
#include "formats/TextExportWriter.h"

#include <cstring>
#include <utility>

#include "data/Text.h"

namespace bv {
namespace {

constexpr int kCategoryWidth = 50;
constexpr int kLocationWidth = 255;
constexpr int kDescriptionWidth = 255;
constexpr int kSiteInfoWidth = 1000;

// The text cut or filled out with spaces to exactly `width` characters.
void appendPadded(QByteArray& out, const QString& text, int width) {
  // The usual case, a text whose characters up to the width are all ASCII, is
  // copied byte for byte straight into the line.
  const qsizetype take = qMin<qsizetype>(text.size(), width);
  const ushort* s = text.utf16();
  qsizetype ascii = 0;
  while (ascii < take && s[ascii] < 0x80) ++ascii;
  if (ascii == take) {
    const qsizetype at = out.size();
    out.resize(at + width);
    char* d = out.data() + at;
    for (qsizetype i = 0; i < take; ++i) d[i] = static_cast<char>(s[i]);
    std::memset(d + take, ' ', static_cast<size_t>(width - take));
    return;
  }
  const QString cut = cutToWidth(text, width);
  qsizetype chars = cut.size();
  for (const QChar c : cut)
    if (c.isLowSurrogate()) --chars;
  out += cut.toUtf8();
  if (chars < width) out.append(width - chars, ' ');
}

void appendQuoted(QByteArray& out, const QString& text) {
  out += '"';
  out += clip(text).toUtf8();
  out += '"';
}

}  // namespace

TextExportWriter::TextExportWriter(ExportType type, QString fileName, bool siteInfo, bool rating)
    : type_(type), fileName_(std::move(fileName)), siteInfo_(siteInfo), rating_(rating) {}

void TextExportWriter::begin() {
  if (!file_.open(fileName_)) noteFailure();
}

void TextExportWriter::appendLine(QByteArray& out, const LocationRecord& r) const {
  if (type_ == ExportType::Ascii) {
    appendPadded(out, r.Category, kCategoryWidth);
    out += ' ';
    appendPadded(out, r.Location, kLocationWidth);
    out += ' ';
    appendPadded(out, r.Description, kDescriptionWidth);
    if (siteInfo_) {
      out += ' ';
      appendPadded(out, r.SiteInfo, kSiteInfoWidth);
    }
    if (rating_) {
      out += ' ';
      out += QByteArray::number(r.Rating);
    }
    return;
  }
  appendQuoted(out, r.Category);
  out += ',';
  appendQuoted(out, r.Location);
  out += ',';
  appendQuoted(out, r.Description);
  if (siteInfo_) {
    out += ',';
    appendQuoted(out, r.SiteInfo);
  }
  if (rating_) {
    out += ',';
    out += QByteArray::number(r.Rating);
  }
}

QByteArray TextExportWriter::line(const LocationRecord& r) const {
  QByteArray out;
  appendLine(out, r);
  return out;
}

void TextExportWriter::add(const LocationRecord& r) {
  if (type_ != ExportType::Ascii && type_ != ExportType::CommaDelimited) return;
  if (!file_.isOpen() || file_.failed()) return;
  appendLine(file_.buffer(), r);
  file_.endLine();
  if (file_.failed()) noteFailure();
}

void TextExportWriter::finish() {
  if (file_.isOpen() && !file_.commit()) noteFailure();
}

void TextExportWriter::noteFailure() {
  if (reported_) return;
  reported_ = true;
  anyProblem_ = true;
  problems_ << QStringLiteral("Error adding to ") + fileName_ + QStringLiteral(": ") +
                   file_.errorText();
}

QStringList TextExportWriter::takeProblems() {
  return std::exchange(problems_, {});
}

}  // namespace bv
