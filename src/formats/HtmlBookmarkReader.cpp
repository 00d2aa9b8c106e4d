#include "formats/HtmlBookmarkReader.h"

#include "data/Text.h"
#include "formats/HtmlText.h"

namespace bv {
namespace {

constexpr int kCategoryWidth = kFoundCategoryWidth;
constexpr int kSiteInfoWidth = kFoundSiteInfoWidth;

bool isBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Whether a tag name ends at `at`: the tag's ">" or white space follows.
bool tagEndsAt(const QString& lower, qsizetype at) {
  return at >= lower.size() || lower[at] == QLatin1Char('>') || lower[at].isSpace();
}

// The next "<h1>" to "<h6>" tag (with or without attributes) from `from`.
qsizetype nextHeading(const QString& lower, qsizetype from) {
  for (qsizetype t = lower.indexOf(QLatin1String("<h"), from); t >= 0;
       t = lower.indexOf(QLatin1String("<h"), t + 2)) {
    if (t + 2 < lower.size() && lower[t + 2] >= QLatin1Char('1') &&
        lower[t + 2] <= QLatin1Char('6') && tagEndsAt(lower, t + 3))
      return t;
  }
  return -1;
}

// The next tag `name` ("<dl", "</dl") from `from`.
qsizetype nextTag(const QString& lower, QLatin1String name, qsizetype from) {
  for (qsizetype t = lower.indexOf(name, from); t >= 0; t = lower.indexOf(name, t + name.size()))
    if (tagEndsAt(lower, t + name.size())) return t;
  return -1;
}

// The position found last for a search, reused while it lies ahead of the reading point.
struct Ahead {
  qsizetype at = -2;  // -2: not searched yet; -1: not in the rest of the line
  template <class Find>
  qsizetype from(qsizetype pos, Find find) {
    if (at == -1) return -1;
    if (at < pos) at = find(pos);
    return at;
  }
};

}  // namespace

QString asciiLower(const QString& text) {
  QString lower = text;
  for (QChar& c : lower)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return lower;
}

QString withoutLeadingBlanks(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.mid(i).toString();
}

QString fieldStart(QStringView text, int width) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  // Twice the width in UTF-16 units holds the width in characters.
  return text.mid(i, 2 * qsizetype(width)).toString();
}

QString decodedFieldStart(QStringView text, int width) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const QStringView rest = text.mid(i);
  // A reference may stand for a blank too: decoded blanks at the start are
  // dropped, and more is decoded while they leave too little.
  for (qsizetype limit = 2 * qsizetype(width) + 16;; limit *= 2) {
    qsizetype used = 0;
    QString start = withoutLeadingBlanks(decodeCharacterReferences(rest, limit, &used));
    if (used >= rest.size() || start.size() >= 2 * qsizetype(width)) return start;
  }
}

void HtmlBookmarkReader::readLine(const QString& line, DocumentEvents& events) {
  if (!bookmarkFile_ && line.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) &&
      line.contains(QLatin1String("-BOOKMARK"), Qt::CaseInsensitive))
    bookmarkFile_ = true;
  if (bookmarkFile_) note(line, events);

  const QString lower = asciiLower(line);
  Ahead href, heading, open, close;
  qsizetype linkEnd = -2;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype h =
        href.from(pos, [&](qsizetype p) { return lower.indexOf(QLatin1String("href"), p); });
    const qsizetype t = heading.from(pos, [&](qsizetype p) { return nextHeading(lower, p); });
    const qsizetype o =
        open.from(pos, [&](qsizetype p) { return nextTag(lower, QLatin1String("<dl"), p); });
    const qsizetype c =
        close.from(pos, [&](qsizetype p) { return nextTag(lower, QLatin1String("</dl"), p); });
    // The first of the tags before the link (or in a line without one) is taken first.
    qsizetype first = -1;
    for (qsizetype x : {t, o, c})
      if (x >= 0 && (h < 0 || x < h) && (first < 0 || x < first)) first = x;
    if (first >= 0 && first == t) {
      category_ = cutToWidth(headingText(line, t), kCategoryWidth);
      last_ = Last::Heading;
      events.folderHeading(category_);
      pos = t + 3;
      continue;
    }
    if (first >= 0 && first == o) {
      folders_.push_back(category_);
      events.folderBegins(category_);
      pos = o + 3;
      continue;
    }
    if (first >= 0 && first == c) {
      if (!folders_.empty()) {
        folders_.pop_back();
        category_ = folders_.empty() ? QString() : folders_.back();
      }
      last_ = Last::Nothing;
      events.folderEnds();
      pos = c + 4;
      continue;
    }
    if (h < 0) return;
    qsizetype next = 0;
    if (!link(line, lower, h, &next, &linkEnd, events)) return;
    pos = next;
  }
}

QString HtmlBookmarkReader::headingText(const QString& line, qsizetype at) const {
  const QStringView tag = QStringView(line).mid(at, 255);
  const qsizetype gt = tag.indexOf(QLatin1Char('>'));
  if (gt < 0) return {};
  QStringView text = QStringView(line).mid(at + gt + 1);
  const qsizetype lt = text.indexOf(QLatin1Char('<'));
  text = lt >= 0 ? text.left(lt) : text.left(254);
  return withoutLeadingBlanks(decodeCharacterReferences(text.toString()));
}

bool HtmlBookmarkReader::link(const QString& line, const QString& lower, qsizetype at,
                              qsizetype* next, qsizetype* linkEnd, DocumentEvents& events) {
  const qsizetype open = line.indexOf(QLatin1Char('"'), at);
  if (open < 0) return false;
  const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
  if (close < 0) return false;
  FoundLocation found;
  found.location = withoutLeadingBlanks(
      decodeCharacterReferences(QStringView(line).mid(open + 1, close - open - 1).toString()));
  // A relative address ends the line: later links on it are not read.
  if (found.location.isEmpty() || !found.location.contains(QLatin1Char(':'))) return false;
  qsizetype from = close + 1;
  const qsizetype gt = line.indexOf(QLatin1Char('>'), from);
  if (gt >= 0) from = gt + 1;
  if (*linkEnd != -1 && *linkEnd < from) *linkEnd = lower.indexOf(QLatin1String("</a>"), from);
  const qsizetype end = *linkEnd;
  if (end >= 0) {
    found.description =
        decodedFieldStart(QStringView(line).mid(from, end - from), kFoundDescriptionWidth);
    QString after = withoutLeadingBlanks(QStringView(line).mid(end + 4, kSiteInfoWidth + 64));
    if (!after.startsWith(QLatin1Char('<'))) found.siteInfo = decodeCharacterReferences(after);
    *next = end + 1;
  } else {
    // The whole rest of the line describes the link: only its start is taken.
    found.description = decodedFieldStart(QStringView(line).mid(from), kFoundDescriptionWidth);
    *next = from;
  }
  // An anchor within the page is no location: the line is finished.
  if (found.location.startsWith(QLatin1Char('#'))) return false;
  found.category = category_;
  last_ = Last::Link;
  events.location(found);
  return true;
}

void HtmlBookmarkReader::note(const QString& line, DocumentEvents& events) {
  const QString text = withoutLeadingBlanks(line);
  if (!text.startsWith(QLatin1String("<DD>"), Qt::CaseInsensitive)) return;
  QString info = text.mid(4);
  const qsizetype br = info.indexOf(QLatin1String("<BR>"));
  if (br >= 0) info.truncate(br);
  info = cutToWidth(decodeCharacterReferences(info), kSiteInfoWidth);
  if (last_ == Last::Link)
    events.locationNote(info);
  else if (last_ == Last::Heading)
    events.folderNote(category_, info);
}

}  // namespace bv
