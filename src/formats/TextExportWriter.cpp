// The ASCII and comma-delimited lines, built straight into the file's buffer.
#include "formats/TextExportWriter.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "data/RecordFields.h"
#include "data/Text.h"

namespace bv {
namespace {

// The columns are as wide as the location's fields.
constexpr int kCategoryWidth = fieldWidth<LocationRecord>("Category");
constexpr int kLocationWidth = fieldWidth<LocationRecord>("Location");
constexpr int kDescriptionWidth = fieldWidth<LocationRecord>("Description");
constexpr int kSiteInfoWidth = fieldWidth<LocationRecord>("SiteInfo");

// The text cut or filled out with spaces to exactly `width` characters.
void appendPadded(QByteArray& out, QByteArrayView utf8, int width) {
  // The usual case, a text whose bytes up to the width are all ASCII (so one
  // byte a character), is copied straight into the line.
  const qsizetype take = qMin<qsizetype>(utf8.size(), width);
  if (isAscii(utf8.first(take))) {
    const qsizetype at = out.size();
    out.resize(at + width);
    char* d = out.data() + at;
    if (take > 0) std::memcpy(d, utf8.data(), static_cast<size_t>(take));
    std::memset(d + take, ' ', static_cast<size_t>(width - take));
    return;
  }
  const QString cut = cutToWidth(QString::fromUtf8(utf8), width);
  qsizetype chars = cut.size();
  for (const QChar c : cut)
    if (c.isLowSurrogate()) --chars;
  out += cut.toUtf8();
  if (chars < width) out.append(width - chars, ' ');
}

// A comma-delimited field's text: clipped, a double quote in it doubled (so
// that the reader finds where the field ends), otherwise as stored; a line
// break stays inside the field's quotes.
QByteArrayView quotable(QByteArrayView utf8, QByteArray& repaired) {
  const QByteArrayView text = validUtf8(clipped(utf8), repaired);
  if (!text.contains('"')) return text;
  QByteArray doubled = text.toByteArray();
  doubled.replace("\"", "\"\"");
  repaired = std::move(doubled);
  return repaired;
}

void appendNumber(QByteArray& out, int n) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

}  // namespace

TextExportWriter::TextExportWriter(ExportType type, QString fileName, bool siteInfo, bool rating)
    : type_(type), fileName_(std::move(fileName)), siteInfo_(siteInfo), rating_(rating) {}

void TextExportWriter::begin() {
  if (!file_.open(fileName_)) noteFailure();
}

void TextExportWriter::appendLine(QByteArray& out, const ExportLocation& r) const {
  if (type_ == ExportType::Ascii) {
    appendPadded(out, r.category, kCategoryWidth);
    out += ' ';
    appendPadded(out, r.location, kLocationWidth);
    out += ' ';
    appendPadded(out, r.description, kDescriptionWidth);
    if (siteInfo_) {
      out += ' ';
      appendPadded(out, r.siteInfo, kSiteInfoWidth);
    }
    if (rating_) {
      out += ' ';
      appendNumber(out, r.rating);
    }
    return;
  }
  // Each text clipped, in double quotes, with commas between.
  QByteArray repaired[4];
  appendAll(out,
            {"\"", quotable(r.category, repaired[0]), "\",\"", quotable(r.location, repaired[1]),
             "\",\"", quotable(r.description, repaired[2]), "\""});
  if (siteInfo_) appendAll(out, {",\"", quotable(r.siteInfo, repaired[3]), "\""});
  if (rating_) {
    out += ',';
    appendNumber(out, r.rating);
  }
}

void TextExportWriter::add(const ExportLocation& r) {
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
