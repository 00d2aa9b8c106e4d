// The report fonts and their measures.
#include "reports/ReportFonts.h"

namespace bv {
namespace {

QFont reportFont(double points, bool bold) {
  // "Arial" is matched to Liberation Sans where Arial itself is missing; both
  // have the same widths, so the pages break the same way.
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(qRound(reportDots(points)));
  f.setBold(bold);
  // Unhinted outlines measure the same on every device; without kerning a
  // text is as wide as its glyphs' advances, as it is painted.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

}  // namespace

ReportFonts::ReportFonts() {
  auto set = [this](ReportFont which, double points, bool bold) {
    QFont f = reportFont(points, bold);
    faces_[static_cast<size_t>(which)].emplace(Face{f, QFontMetricsF(f), QRawFont::fromFont(f)});
  };
  set(ReportFont::Title, 14, true);
  set(ReportFont::Subtitle, 9, false);
  set(ReportFont::Heading, 8, true);
  set(ReportFont::Detail, 8, false);
  set(ReportFont::Compact, 7, false);
  set(ReportFont::Footer, 8, false);
}

double ReportFonts::advance(const Face& face, char32_t c) const {
  const bool cached = c < face.advances.size();
  if (cached && face.advances[c] > 0) return face.advances[c];
  const QString text = QString::fromUcs4(&c, 1);
  double a = 0;
  if (face.raw.supportsCharacter(c)) {
    const QList<quint32> glyphs = face.raw.glyphIndexesForString(text);
    for (const QPointF& p : face.raw.advancesForGlyphIndexes(glyphs)) a += p.x();
  } else {
    a = face.metrics.horizontalAdvance(text);  // painted in a fallback font
  }
  if (cached) face.advances[c] = a > 0 ? a : 1e-9;
  return a;
}

bool ReportFonts::paintsAsGlyphs(ReportFont f, const QString& text) const {
  const QRawFont& raw = at(f).raw;
  for (const QChar ch : text)
    if (ch.unicode() >= 0x250 && !ch.isSurrogate() && !raw.supportsCharacter(ch)) return false;
  for (char32_t c : text.toUcs4())
    if (c >= 0x10000 && !raw.supportsCharacter(c)) return false;
  return true;
}

double ReportFonts::width(ReportFont f, const QString& text) const {
  // The sum of the glyphs' advances: a text is painted as its glyphs side by
  // side, without kerning, so this is its width on every device.
  const Face& face = at(f);
  double w = 0;
  for (char32_t c : text.toUcs4()) w += advance(face, c);
  return w;
}

QString ReportFonts::fitted(ReportFont f, const QString& text, double width) const {
  // Most texts are short enough to need no measuring at all.
  if (static_cast<double>(text.size()) * widestCharacter(f) <= width) return text;
  const Face& face = at(f);
  double w = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
    const char32_t c =
        pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    w += advance(face, c);
    if (w > width) break;
    i += pair ? 2 : 1;
  }
  return text.left(i);
}

QStringList ReportFonts::wrapped(ReportFont f, const QString& text, double width) const {
  QStringList lines;
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = normal.split(QLatin1Char('\n'));
  for (const QString& p : paragraphs) {
    QString rest = p.trimmed().isEmpty() ? QString() : p;
    while (rest.endsWith(QLatin1Char(' '))) rest.chop(1);
    if (rest.isEmpty()) {
      lines << QString();
      continue;
    }
    // Greedily: as many words as fit; a word wider than a line is cut where it must be.
    while (!rest.isEmpty()) {
      const QString fits = fitted(f, rest, width);
      if (fits.size() == rest.size()) {
        lines << rest;
        break;
      }
      qsizetype cut = fits.lastIndexOf(QLatin1Char(' '));
      if (rest.at(fits.size()) == QLatin1Char(' ')) cut = fits.size();
      if (cut <= 0) cut = qMax<qsizetype>(fits.size(), 1);  // one word too long for a line
      QString line = rest.left(cut);
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines << line;
      rest = rest.mid(cut);
      while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
  }
  // Trailing empty lines (a description ending in line breaks) take no room.
  while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace bv
