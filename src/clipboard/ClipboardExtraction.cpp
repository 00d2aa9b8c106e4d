// The extraction of locations from a clipboard text. The text is consumed
// from the front: each location found cuts away what comes before it.
#include "clipboard/ClipboardExtraction.h"

#include <array>

#include "data/RecordFields.h"

namespace bv {
namespace {

constexpr int kHeadingWindow = 255;  // characters of a heading tag and its text looked at
constexpr int kHeadingText = 254;    // a heading's text when no "<" ends it
constexpr int kCategoryWidth = fieldWidth<LocationRecord>("Category");
constexpr int kDescriptionWidth = fieldWidth<LocationRecord>("Description");

qsizetype find(const QString& t, QLatin1StringView what, qsizetype from = 0) {
  return t.indexOf(what, from, Qt::CaseInsensitive);
}

// The schemes that start an address in plain text.
constexpr std::array<QLatin1StringView, 5> kSchemeMarkers{
    QLatin1StringView("http://"), QLatin1StringView("https://"), QLatin1StringView("ftp://"),
    QLatin1StringView("telnet://"), QLatin1StringView("mailto:")};

// Where the next plain-text address starts: the earliest scheme marker, else
// "www." (`www` is then set); -1 when there is none.
qsizetype nextPlainAddress(const QString& t, bool* www) {
  qsizetype at = -1;
  for (const auto marker : kSchemeMarkers) {
    const qsizetype i = find(t, marker);
    if (i >= 0 && (at < 0 || i < at)) at = i;
  }
  *www = false;
  if (at >= 0) return at;
  at = find(t, QLatin1StringView("www."));
  *www = at >= 0;
  return at;
}

// Where the next location of any kind starts, -1 when none is left.
qsizetype nextLocation(const QString& t) {
  bool www = false;
  const qsizetype h = find(t, QLatin1StringView("href"));
  return h >= 0 ? h : nextPlainAddress(t, &www);
}

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// A heading tag: "<h" and one digit, then ">" or " add" (a bookmark folder's
// <H3 ADD_DATE=...>). A horizontal rule, <head> or <html> is none.
bool isHeadingAt(const QString& t, qsizetype i) {
  if (i + 3 >= t.size() || !isDigit(t[i + 2])) return false;
  if (t[i + 3] == u'>') return true;
  return QStringView(t).mid(i + 3, 4).compare(QLatin1StringView(" add"), Qt::CaseInsensitive) == 0;
}

// Line breaks, tabs and other control characters become spaces (one-line fields).
QString oneLine(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u' ';
  return text;
}

// An address keeps no control characters (a line break inside a quoted href).
QString withoutControls(QString text) {
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return text;
}

QString withoutLeadingSpaces(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

QString withoutLeadingWhiteSpace(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  return text.mid(i);
}

// The heading's text: after the first ">" of its tag up to the next "<";
// nothing when the tag does not end within the characters looked at.
QString headingText(const QString& t, qsizetype i) {
  const QString window = t.mid(i, kHeadingWindow);
  const qsizetype gt = window.indexOf(u'>');
  if (gt < 0) return {};
  const QString rest = window.mid(gt + 1);
  const qsizetype lt = rest.indexOf(u'<');
  return withoutLeadingSpaces(oneLine(lt >= 0 ? rest.left(lt) : rest.left(kHeadingText)))
      .left(kCategoryWidth);
}

// Where a plain-text address ends: before white space, a comma or "<"; -1 when nothing follows it.
qsizetype plainAddressEnd(const QString& t) {
  for (qsizetype i = 0; i < t.size(); ++i)
    if (t[i].isSpace() || t[i] == u',' || t[i] == u'<') return i;
  return -1;
}

}  // namespace

QString cutClipboardText(const QString& text) {
  return text.left(kClipboardTextWidth);
}

QString clipboardCategory() {
  return QStringLiteral("Clipboard");
}

std::vector<ClippedLocation> findLocations(const QString& text, bool wasCut) {
  std::vector<ClippedLocation> found;
  QString t = text;
  QString category = clipboardCategory();
  for (;;) {
    const qsizetype h = find(t, QLatin1StringView("href"));
    bool www = false;
    const qsizetype plain = h >= 0 ? -1 : nextPlainAddress(t, &www);
    const qsizetype start = h >= 0 ? h : plain;
    if (start < 0) break;
    // Every heading before the location names the category of the links after it.
    for (qsizetype i = find(t, QLatin1StringView("<h")); i >= 0 && i < start;
         i = find(t, QLatin1StringView("<h"), i + 2)) {
      if (!isHeadingAt(t, i)) continue;
      const QString name = headingText(t, i);
      category = name.trimmed().isEmpty() ? clipboardCategory() : name;
    }

    qsizetype end = -1;
    const bool link = h >= 0;
    if (link) {
      // The address is the quoted value after "href"; without one this "href" is passed over.
      t = t.mid(h);
      const qsizetype open = t.indexOf(u'"');
      const qsizetype close = open < 0 ? -1 : t.indexOf(u'"', open + 1);
      if (close < 0) {
        t = t.mid(4);
        continue;
      }
      t = t.mid(open + 1);
      end = close - open - 1;
    } else {
      t = www ? QStringLiteral("http://") + t.mid(plain) : t.mid(plain);
      end = plainAddressEnd(t);
      if (end < 0) {
        // The address runs to the end of the text: complete unless the text was cut there.
        if (wasCut) {
          t = t.mid(9);
          continue;
        }
        end = t.size();
      }
    }

    ClippedLocation f;
    f.category = category;
    f.location = withoutControls(withoutLeadingSpaces(t.left(end)));
    if (f.location.isEmpty() || !f.location.contains(u':')) continue;

    // The description follows the end of the link's tag, up to "</a>". In
    // plain text neither is looked for beyond the next address, which would
    // be cut away with it.
    t = t.mid(end + 1);
    const qsizetype next = link ? -1 : nextLocation(t);
    const qsizetype gt = t.indexOf(u'>');
    if (gt >= 0 && (next < 0 || gt < next)) t = t.mid(gt + 1);
    const qsizetype limit = link ? -1 : nextLocation(t);
    const qsizetype e = find(t, QLatin1StringView("</a>"));
    if (e >= 0 && (limit < 0 || e < limit)) {
      f.description = withoutLeadingSpaces(oneLine(t.left(e)));
      f.siteInfo = withoutLeadingWhiteSpace(t.mid(e + 4));
      if (f.siteInfo.startsWith(u'<')) f.siteInfo.clear();
      t = t.mid(e + 1);
    } else {
      f.description = withoutLeadingSpaces(oneLine(t)).left(kDescriptionWidth);
    }
    found.push_back(std::move(f));
  }
  return found;
}

}  // namespace bv
