#pragma once
// The faces of the report fonts (Arial, or its metric twin Liberation Sans),
// sized in report dots, with the measures the layout takes from them: widths,
// the longest beginning of a text that fits, and a text broken into lines.
// Needs a QGuiApplication (the command line makes one with the offscreen
// platform, so no display is needed).
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRawFont>
#include <QStringList>
#include <array>
#include <optional>

#include "reports/ReportPage.h"

namespace bv {

class ReportFonts {
 public:
  ReportFonts();

  const QFont& font(ReportFont f) const { return at(f).font; }
  // The face itself, from which texts are painted as glyphs without laying them out again.
  const QRawFont& rawFont(ReportFont f) const { return at(f).raw; }
  double ascent(ReportFont f) const { return at(f).metrics.ascent(); }
  double lineHeight(ReportFont f) const { return at(f).metrics.lineSpacing(); }
  double width(ReportFont f, const QString& text) const;
  // Whether the face has a glyph for every character of the text; a text with
  // one it lacks is painted as text, in a fallback font.
  bool paintsAsGlyphs(ReportFont f, const QString& text) const;
  // The width of the widest character of the font: a text of n characters is
  // never wider than n of them.
  double widestCharacter(ReportFont f) const { return at(f).metrics.maxWidth(); }
  double averageCharacter(ReportFont f) const { return at(f).metrics.averageCharWidth(); }

  // The longest beginning of `text` no wider than `width`.
  QString fitted(ReportFont f, const QString& text, double width) const;
  // The text in lines no wider than `width`: broken at its own line breaks,
  // between words, and inside a word that is wider than a line. A blank text
  // is one empty line.
  QStringList wrapped(ReportFont f, const QString& text, double width) const;

 private:
  struct Face {
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
    mutable std::array<double, 0x250> advances{};  // of the first code points; 0: not yet known
  };
  // A character's advance as the glyph is painted.
  double advance(const Face& face, char32_t c) const;
  const Face& at(ReportFont f) const { return *faces_[static_cast<size_t>(f)]; }
  std::array<std::optional<Face>, 6> faces_;
};

}  // namespace bv
