#include "formats/HtmlBookmarkReader.h"

#include <QDateTime>

#include "data/DayDate.h"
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

// Whether the heading at `at` is a top folder: the document's "<H1>", or a
// browser's toolbar or other-bookmarks folder.
bool isTopFolder(const QString& lower, qsizetype at) {
  if (lower[at + 2] == QLatin1Char('1')) return true;
  const qsizetype gt = lower.indexOf(QLatin1Char('>'), at);
  const QStringView tag = QStringView(lower).mid(at, gt < 0 ? 255 : gt - at);
  return tag.contains(QLatin1String("personal_toolbar_folder=\"true\"")) ||
         tag.contains(QLatin1String("unfiled_bookmarks_folder=\"true\""));
}

// Whether a line starts an item or a list, which ends a note ("<DT>", "<DL>",
// "</DL>", a heading), or holds a separator ("<HR>") or a link of its own.
bool endsNote(const QString& lower) {
  for (QLatin1String tag : {QLatin1String("<dt"), QLatin1String("<dl"), QLatin1String("</dl"),
                            QLatin1String("<hr"), QLatin1String("<a")})
    if (nextTag(lower, tag, 0) >= 0) return true;
  return nextHeading(lower, 0) >= 0;
}

// How far a link's attributes are looked for when its tag has no ">".
constexpr qsizetype kAttributesWithoutEnd = 4096;

// A note's raw text is held up to a bound; what passes it would be cut anyway.
constexpr qsizetype kNoteHeld = 8 * qsizetype(kSiteInfoWidth);

// The value of the attribute `name` (lower case, with its `="`) within the tag
// lower[from, to), or a null string.
QString attribute(const QString& line, const QString& lower, qsizetype from, qsizetype to,
                  QLatin1String name) {
  const QStringView tag = QStringView(lower).mid(from, to - from);
  for (qsizetype at = tag.indexOf(name); at >= 0; at = tag.indexOf(name, at + 1)) {
    if (at == 0 || !tag[at - 1].isSpace()) continue;
    const qsizetype begin = at + name.size();
    const qsizetype end = tag.indexOf(QLatin1Char('"'), begin);
    if (end < 0) return {};
    return QStringView(line).mid(from + begin, end - begin).toString();
  }
  return {};
}

// LAST_VISIT, seconds since 1970, as the day it fell on here; 0 when absent or unreadable.
int visitDay(const QString& seconds) {
  bool ok = false;
  const qint64 s = seconds.trimmed().toLongLong(&ok);
  if (!ok || s <= 0 || s > 253402300799) return 0;  // up to the end of year 9999
  return dayNumber(QDateTime::fromSecsSinceEpoch(s).date());
}

QStringList tagList(const QString& value) {
  QStringList tags;
  for (const QString& t : decodeCharacterReferences(value).split(QLatin1Char(',')))
    if (!t.trimmed().isEmpty()) tags << t.trimmed();
  return tags;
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
  const QString lower = asciiLower(line);
  if (noteFor_ != Last::Nothing) {
    if (!endsNote(lower)) {
      if (noteText_.size() < kNoteHeld) noteText_ += QLatin1Char('\n') + line;
      return;
    }
    closeNote(events);
  }
  if (bookmarkFile_) note(line, events);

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
      categoryTop_ = isTopFolder(lower, t);
      foldersChanged();
      last_ = Last::Heading;
      events.folderHeading(category_);
      pos = t + 3;
      continue;
    }
    if (first >= 0 && first == o) {
      folders_.push_back(category_);
      foldersTop_.push_back(categoryTop_);
      foldersChanged();
      events.folderBegins(category_);
      pos = o + 3;
      continue;
    }
    if (first >= 0 && first == c) {
      if (!folders_.empty()) {
        folders_.pop_back();
        foldersTop_.pop_back();
        category_ = folders_.empty() ? QString() : folders_.back();
        categoryTop_ = !foldersTop_.empty() && foldersTop_.back();
        foldersChanged();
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

void HtmlBookmarkReader::finish(DocumentEvents& events) {
  if (noteFor_ != Last::Nothing) closeNote(events);
}

// The path is made again only when a link needs it: a file of many nested
// folders would otherwise cost the square of its depth.
void HtmlBookmarkReader::foldersChanged() {
  pathStale_ = true;
}

void HtmlBookmarkReader::makePath() {
  pathStale_ = false;
  path_.clear();
  size_t from = 0;
  for (size_t i = 0; i < folders_.size(); ++i)
    if (foldersTop_[i]) from = i;
  for (size_t i = from; i < folders_.size(); ++i) path_ << folders_[i];
  if (!category_.isEmpty() && (folders_.empty() || folders_.back() != category_)) {
    if (categoryTop_) path_.clear();
    path_ << category_;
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
  {
    // The link's own tag: from its "<" to its ">".
    const qsizetype tagStart = qMax<qsizetype>(0, line.lastIndexOf(QLatin1Char('<'), at));
    // (Without a ">", only so far as a tag's attributes reasonably go.)
    const qsizetype tagEnd = gt >= 0 ? gt : qMin(line.size(), from + kAttributesWithoutEnd);
    found.lastVisit =
        visitDay(attribute(line, lower, tagStart, tagEnd, QLatin1String("last_visit=\"")));
    const QString tags = attribute(line, lower, tagStart, tagEnd, QLatin1String("tags=\""));
    if (!tags.isEmpty()) found.tags = tagList(tags);
  }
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
  if (pathStale_) makePath();
  found.folders = path_;
  last_ = Last::Link;
  events.location(found);
  return true;
}

void HtmlBookmarkReader::note(const QString& line, DocumentEvents& events) {
  const QString text = withoutLeadingBlanks(line);
  if (!text.startsWith(QLatin1String("<DD>"), Qt::CaseInsensitive)) return;
  if (last_ != Last::Link && last_ != Last::Heading) return;
  noteFor_ = last_;
  noteFolder_ = category_;
  noteText_ = text.mid(4);
  // A "<BR>" ends the note (the text after it is not kept), and so does a
  // link on the line: its location comes after the note.
  const qsizetype br = noteText_.indexOf(QLatin1String("<BR>"));
  if (br >= 0) noteText_.truncate(br);
  const QString lower = asciiLower(noteText_);
  qsizetype end = -1;
  for (qsizetype x :
       {nextTag(lower, QLatin1String("<dt"), 0), nextTag(lower, QLatin1String("<dl"), 0),
        nextTag(lower, QLatin1String("</dl"), 0), nextHeading(lower, 0)})
    if (x >= 0 && (end < 0 || x < end)) end = x;
  if (end >= 0) noteText_.truncate(end);
  if (br >= 0 || end >= 0 || lower.contains(QLatin1String("href"))) closeNote(events);
}

void HtmlBookmarkReader::closeNote(DocumentEvents& events) {
  // Blank lines and spaces at the end of a note are no part of it.
  qsizetype n = noteText_.size();
  while (n > 0 && noteText_[n - 1].isSpace()) --n;
  noteText_.truncate(n);
  const QString info = cutToWidth(decodeCharacterReferences(noteText_), kSiteInfoWidth);
  if (noteFor_ == Last::Link)
    events.locationNote(info);
  else if (noteFor_ == Last::Heading)
    events.folderNote(noteFolder_, info);
  noteFor_ = Last::Nothing;
  noteText_.clear();
}

}  // namespace bv
