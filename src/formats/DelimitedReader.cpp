/*
 * Turns the lines of a comma-delimited document into location events. The first line decides how:
 * when it does not start with a quote and names a location column, header_ is set and later lines
 * are gathered into records by DelimitedFields and mapped by column; otherwise lines are taken
 * apart by position in ownLayoutFields. There a site info may run on, so open_, openSiteInfo_ and
 * held_ carry the unfinished record from call to call, and replay_ queues the lines to read.
 * finish must follow the last line, since a record still open is handed on there.
 */
#include "formats/DelimitedReader.h"

#include <QRegularExpression>
#include <utility>

#include "data/Text.h"
#include "formats/HtmlBookmarkReader.h"

namespace bv {
namespace {

constexpr int kCategoryWidth = kFoundCategoryWidth;
const QString kNewCategory = QStringLiteral("New");

// The number at the start of the text, as the field is read: 0 when there is none.
int leadingNumber(const QString& text) {
  int n = 0;
  for (QChar c : text) {
    if (!c.isDigit() || c.unicode() > '9') break;
    // The cap keeps the next n * 10 + 9 within an int however many digits follow; "12abc" gives
    // 12.
    n = qMin(n * 10 + (c.unicode() - '0'), 1000000);
  }
  return n;
}

// A one-line field: the line breaks of a quoted field become spaces.
QString oneLine(QString text) {
  // The pair goes first, or a "\r\n" would become two spaces.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text.trimmed();
}

// Past the opening quote: the text up to the lone quote that closes the
// field, a doubled quote read as one; -1 when the text ends first.
qsizetype closingQuoteIn(QStringView text, QString* out) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('"')) {
      *out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
      *out += QLatin1Char('"');
      ++i;
    } else {
      return i;
    }
  }
  return -1;
}

// The text up to the next `","`, a doubled quote before it read as one.
qsizetype separatorIn(QStringView text, QString* out) {
  static const QString sep = QStringLiteral("\",\"");
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('"')) {
      *out += text[i];
    } else if (text.mid(i).startsWith(sep)) {
      return i;
    } else {
      *out += QLatin1Char('"');
      // Unlike in closingQuoteIn, a lone quote is kept as text, so a"b stays a"b. The second of a
      // doubled quote is skipped, so a""","b gives a" and the separator after it is still found.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) ++i;
    }
  }
  return -1;
}

// How much of a site info is held over following lines before the record is
// taken as broken: its field's width with room for doubled quotes.
constexpr qsizetype kHeldLimit = 4 * qsizetype(kFoundSiteInfoWidth);

}  // namespace

void DelimitedReader::readLine(const QString& line, DocumentEvents& events) {
  if (firstLine_) {
    firstLine_ = false;
    // A first line that proves to be no header falls through and is read as data.
    if (!line.startsWith(QLatin1Char('"'))) header_ = headerOf(line);
    if (header_) return;
  }
  if (header_) {
    if (record_.take(line)) headerRecord(events, record_.takeRecord());
    return;
  }
  replay_.push_back(line);
  readHeld(events);
}

void DelimitedReader::finish(DocumentEvents& events) {
  if (header_ && record_.isOpen()) headerRecord(events, record_.takeRecord());
  // Each round hands on one record from its first line, which held_ does not contain, so fewer
  // lines are replayed each time and the loop ends even when a replayed line opens a record again.
  while (recordOpen_) {
    giveUp(events);
    readHeld(events);
  }
}

void DelimitedReader::readHeld(DocumentEvents& events) {
  while (!replay_.empty()) {
    // The line leaves the queue before it is read, because giveUp may push it back to the front
    // together with the lines held before it.
    const QString next = std::move(replay_.front());
    replay_.pop_front();
    if (recordOpen_)
      continueSiteInfo(next, events);
    else
      ownLayoutLine(next, events);
  }
}

DelimitedReader::LineRead DelimitedReader::ownLayoutFields(QStringView line, FoundLocation& found,
                                                           QString& open) {
  const qsizetype quote = line.indexOf(QLatin1Char('"'));
  if (quote < 0) return LineRead::Skipped;
  QStringView rest = line.mid(quote + 1);
  QString text;
  qsizetype s = separatorIn(rest, &text);
  if (s < 0) return LineRead::Skipped;
  found.category = cutToWidth(withoutLeadingBlanks(text), kCategoryWidth);
  rest = rest.mid(s + 3);
  text.clear();
  s = separatorIn(rest, &text);
  if (s < 0) return LineRead::Skipped;
  found.location = withoutLeadingBlanks(text);
  rest = rest.mid(s + 3);
  text.clear();
  s = closingQuoteIn(rest, &text);
  found.description = withoutLeadingBlanks(text);
  const QStringView afterDescription = s < 0 ? QStringView() : rest.mid(s + 1);
  if (afterDescription.startsWith(QLatin1Char(',')) &&
      !afterDescription.mid(1).startsWith(QLatin1Char('"'))) {
    // Exported without site info: the rating follows the description's comma.
    found.rating = leadingNumber(withoutLeadingBlanks(afterDescription.mid(1)));
    return LineRead::Complete;
  }
  // Past the quote, the comma and the opening quote of the site-info field.
  const bool opened = afterDescription.startsWith(QLatin1String(",\""));
  // For ,"note",4 this leaves note",4 and the closing quote is found at 4; the rating is then the
  // 4 after the remaining comma.
  rest = afterDescription.mid(qMin<qsizetype>(afterDescription.size(), 2));
  text.clear();
  s = closingQuoteIn(rest, &text);
  if (s >= 0) {
    found.siteInfo = withoutLeadingBlanks(text);
    rest = rest.mid(s + 1);
  }
  const qsizetype comma = rest.indexOf(QLatin1Char(','));
  // While the site info is open this rating stands only if the record is given up;
  // continueSiteInfo replaces it once the closing quote turns up.
  found.rating = leadingNumber(withoutLeadingBlanks(comma < 0 ? rest : rest.mid(comma + 1)));
  // closingQuoteIn also returns -1 for an empty rest, so opened tells a site info that runs on
  // from one that is absent.
  if (s < 0 && opened) {
    open = std::move(text);
    return LineRead::SiteInfoOpen;
  }
  return LineRead::Complete;
}

void DelimitedReader::ownLayoutLine(const QString& line, DocumentEvents& events) {
  FoundLocation found;
  QString open;
  switch (ownLayoutFields(line, found, open)) {
    case LineRead::Skipped:
      return;
    case LineRead::Complete:
      return emitFound(found, events);
    case LineRead::SiteInfoOpen:
      recordOpen_ = true;
      open_ = std::move(found);
      openSiteInfo_ = std::move(open);
      return;
  }
}

void DelimitedReader::continueSiteInfo(const QString& line, DocumentEvents& events) {
  // Held before it is examined, so that giveUp replays this line too.
  held_ << line;
  openSiteInfo_ += QLatin1Char('\n');
  const qsizetype q = closingQuoteIn(line, &openSiteInfo_);
  if (q < 0) {
    if (openSiteInfo_.size() > kHeldLimit) giveUp(events);
    return;
  }
  // The field's closing quote ends the line or comes before the rating's comma.
  const QStringView after = QStringView(line).mid(q + 1);
  // A line such as "B","x:y" met inside an open site info closes it at its first quote with B
  // right after, so the record is given up and the line is read again as one of its own.
  if (!after.isEmpty() && !after.startsWith(QLatin1Char(','))) return giveUp(events);
  FoundLocation found = std::exchange(open_, {});
  found.siteInfo = withoutLeadingBlanks(std::exchange(openSiteInfo_, {}));
  found.rating = leadingNumber(withoutLeadingBlanks(after.mid(qMin<qsizetype>(after.size(), 1))));
  held_.clear();
  recordOpen_ = false;
  emitFound(found, events);
}

void DelimitedReader::giveUp(DocumentEvents& events) {
  recordOpen_ = false;
  openSiteInfo_.clear();
  emitFound(std::exchange(open_, {}), events);
  // Pushed last to first, so the held lines come out in their old order, ahead of those already
  // waiting.
  for (auto it = held_.crbegin(); it != held_.crend(); ++it) replay_.push_front(*it);
  held_.clear();
}

void DelimitedReader::emitFound(const FoundLocation& found, DocumentEvents& events) {
  if (found.location.startsWith(QLatin1Char('#'))) return;
  events.location(found);
}

std::optional<DelimitedReader::Columns> DelimitedReader::headerOf(const QString& line) {
  const QStringList names = splitDelimited(line);
  Columns c;
  // Kept apart so that a title column wins wherever it stands; name serves when there is no title.
  int title = -1, name = -1;
  int notes[4] = {-1, -1, -1, -1};
  static const char* noteNames[4] = {"excerpt", "description", "note", "selection"};
  for (int i = 0; i < names.size(); ++i) {
    const QString n = names[i].trimmed().toLower();
    if (c.location < 0 &&
        (n == QLatin1String("url") || n == QLatin1String("href") || n == QLatin1String("link")))
      c.location = i;
    else if (title < 0 && n == QLatin1String("title"))
      title = i;
    else if (name < 0 && n == QLatin1String("name"))
      name = i;
    else if (c.folder < 0 && n == QLatin1String("folder"))
      c.folder = i;
    else if (c.tags < 0 && n == QLatin1String("tags"))
      c.tags = i;
    // The order of noteNames decides, not that of the columns: note,url,excerpt gives 2 and then
    // 0, so the excerpt is tried first.
    for (int k = 0; k < 4; ++k)
      if (notes[k] < 0 && n == QLatin1String(noteNames[k])) notes[k] = i;
  }
  if (c.location < 0) return std::nullopt;
  c.title = title >= 0 ? title : name;
  for (int k : notes)
    if (k >= 0) c.notes.push_back(k);
  return c;
}

bool DelimitedFields::take(const QString& line) {
  if (inQuotes_) field_ += QLatin1Char('\n');  // the line break belongs to the quoted field
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar ch = line[i];
    if (inQuotes_) {
      if (ch != QLatin1Char('"'))
        field_ += ch;
      else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
        field_ += line[++i];
      else
        inQuotes_ = false;
    } else if (ch == QLatin1Char(',')) {
      endField();
    } else if (ch == QLatin1Char('"') && !quoted_ && blank_) {
      // A quote opens a field only after nothing but white space, which is dropped. Elsewhere it
      // is text, as in x"y, and what follows a closing quote is appended, so "a"b reads as ab.
      field_.clear();
      inQuotes_ = quoted_ = true;
    } else {
      field_ += ch;
      if (!ch.isSpace()) blank_ = false;
    }
  }
  if (inQuotes_) return false;
  endField();
  return true;
}

void DelimitedFields::endField() {
  fields_ << std::exchange(field_, {});
  quoted_ = false;
  blank_ = true;
}

QStringList DelimitedFields::takeRecord() {
  if (inQuotes_ || !field_.isEmpty()) {  // a quoted field left open at the end of the file
    inQuotes_ = false;
    endField();
  }
  return std::exchange(fields_, {});
}

void DelimitedReader::headerRecord(DocumentEvents& events, const QStringList& fields) {
  // A column the header lacks (-1) and a row too short for it both read as empty.
  auto at = [&](int i) { return i >= 0 && i < fields.size() ? fields[i] : QString(); };
  FoundLocation found;
  found.location = oneLine(at(header_->location));
  if (!found.location.contains(QLatin1Char(':'))) return;  // a row without an address
  found.description = oneLine(at(header_->title));
  for (int k : header_->notes) {
    const QString note = at(k).trimmed();
    if (!note.isEmpty()) {
      found.siteInfo = note;
      break;
    }
  }
  // The folder comes first, then the first tag that is not blank, then kNewCategory: without a
  // folder, the tags |news,web give news.
  QString category = oneLine(at(header_->folder));
  if (category.isEmpty()) {
    for (const QString& tag : at(header_->tags).split(QRegularExpression(QStringLiteral("[|,]")))) {
      if (!tag.trimmed().isEmpty()) {
        category = oneLine(tag);
        break;
      }
    }
  }
  found.category = cutToWidth(category.isEmpty() ? kNewCategory : category, kCategoryWidth);
  events.location(found);
}

// A quote still open at the end of the line closes there, and its text becomes the last field.
QStringList splitDelimited(const QString& line) {
  DelimitedFields fields;
  fields.take(line);
  return fields.takeRecord();
}

}  // namespace bv
