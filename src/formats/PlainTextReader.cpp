#include "formats/PlainTextReader.h"

#include "formats/HtmlBookmarkReader.h"

namespace bv {
namespace {

constexpr qsizetype kLongestScanned = 1096;

const QLatin1String kSchemes[] = {QLatin1String("http://"), QLatin1String("https://"),
                                  QLatin1String("ftp://"),  QLatin1String("telnet://"),
                                  QLatin1String("news://"), QLatin1String("gopher://")};

// What ends an address: white space, a comma, "<", and the quote or ">" that
// closes an attribute written around it.
bool endsAddress(QChar c) {
  return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('<') || c == QLatin1Char('"') ||
         c == QLatin1Char('>');
}

// Where the address of an "a href" at `at` begins: past "a href", "=" and an opening quote.
qsizetype hrefAddress(const QString& line, qsizetype at) {
  qsizetype i = at + 6;
  while (i < line.size() && line[i].isSpace()) ++i;
  if (i < line.size() && line[i] == QLatin1Char('=')) ++i;
  while (i < line.size() && line[i].isSpace()) ++i;
  if (i < line.size() && (line[i] == QLatin1Char('"') || line[i] == QLatin1Char('\''))) ++i;
  return i;
}

}  // namespace

void PlainTextReader::readLine(const QString& line, DocumentEvents& events) {
  const QString lower = asciiLower(line);
  qsizetype pos = 0;
  while (pos < line.size()) {
    // The earliest marker in the rest of the line starts the location.
    qsizetype start = -1;
    qsizetype href = lower.indexOf(QLatin1String("a href"), pos);
    for (const auto& scheme : kSchemes) {
      const qsizetype at = line.indexOf(scheme, pos);
      if (at >= 0 && (start < 0 || at < start)) start = at;
    }
    if (href >= 0 && (start < 0 || href < start)) {
      start = hrefAddress(line, href);
    } else if (start < 0) {
      return;
    }
    qsizetype end = start;
    const qsizetype limit = qMin(line.size(), start + kLongestScanned);
    while (end < limit && !endsAddress(line[end])) ++end;
    FoundLocation found;
    found.location = line.mid(start, end - start);
    pos = qMin(line.size(), end + 1);  // past the character that ended it
    found.description = withoutLeadingBlanks(QStringView(line).mid(pos));
    found.siteInfo = found.description;
    if (found.location.isEmpty()) continue;  // an "a href" without an address
    if (found.location.startsWith(QLatin1Char('#'))) return;
    events.location(found);
  }
}

}  // namespace bv
