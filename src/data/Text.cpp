/*
 * Cuts, clips, pads and compares texts for fixed-width fields, counting width in code points and
 * disregarding trailing spaces when comparing.
 */
#include "data/Text.h"

#include <QList>

namespace bv {

QString clip(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  return end == text.size() ? text : text.left(end);
}

QString cutToWidth(const QString& text, int width) {
  // A negative width means no limit. The UTF-16 size is never below the character count, so a text
  // this short needs no scan.
  if (width < 0 || text.size() <= width) return text;
  qsizetype units = 0;
  int chars = 0;
  while (units < text.size() && chars < width) {
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    ++chars;
  }
  return text.left(units);
}

QString fieldText(const QString& text, int width) {
  // Most texts already fit and end without a blank: they are kept as they are, uncopied.
  if ((width < 0 || text.size() <= width) && (text.isEmpty() || text.back() != QLatin1Char(' ')))
    return text;
  // The second clip removes blanks that the cut lays bare: "ab cd" at width 3 becomes "ab ", then
  // "ab".
  return clip(cutToWidth(clip(text), width));
}

bool isBlank(const QString& text) {
  return clip(text).isEmpty();
}

QString padded(const QString& text, int width) {
  QString cut = cutToWidth(text, width);
  // Counted in code points: one emoji (two UTF-16 units) at width 3 gets two spaces.
  int chars = cut.toUcs4().size();
  return chars < width ? cut + QString(width - chars, QLatin1Char(' ')) : cut;
}

int compareCaseBlind(const QString& a, const QString& b) {
  return QString::compare(clip(a), clip(b), Qt::CaseInsensitive);
}

bool equalsCaseBlind(const QString& a, const QString& b) {
  return compareCaseBlind(a, b) == 0;
}

}  // namespace bv
