#include "formats/PlainTextReader.h"

#include <algorithm>
#include <iterator>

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
  // Where each marker was found last (-2: not looked for yet, -1: not in the
  // rest of the line): a marker is looked for again only once the reading has
  // passed it, so the line is searched once for each, however many links it holds.
  constexpr int kMarkers = int(std::size(kSchemes)) + 1;
  qsizetype found[kMarkers];
  std::fill(std::begin(found), std::end(found), qsizetype(-2));
  auto next = [&](int marker, qsizetype pos) {
    qsizetype& at = found[marker];
    if (at != -1 && at < pos)
      at = marker == 0 ? lower.indexOf(QLatin1String("a href"), pos)
                       : line.indexOf(kSchemes[marker - 1], pos);
    return at;
  };
  qsizetype pos = 0;
  while (pos < line.size()) {
    // The earliest marker in the rest of the line starts the location.
    qsizetype start = -1;
    const qsizetype href = next(0, pos);
    for (int m = 1; m < kMarkers; ++m) {
      const qsizetype at = next(m, pos);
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
    FoundLocation location;
    location.location = line.mid(start, end - start);
    pos = qMin(line.size(), end + 1);  // past the character that ended it
    // The rest of the line is both description and site info: its start is
    // taken, as much as the wider of the two fields holds.
    location.description = fieldStart(QStringView(line).mid(pos),
                                      std::max(kFoundDescriptionWidth, kFoundSiteInfoWidth));
    location.siteInfo = location.description;
    if (location.location.isEmpty()) continue;  // an "a href" without an address
    if (location.location.startsWith(QLatin1Char('#'))) return;
    events.location(location);
  }
}

}  // namespace bv
