// The report fonts and their measures.
#include "reports/ReportFonts.h"

#include <QTextLayout>

namespace bv {
namespace {

QFont reportFont(double points, bool bold) {
  // "Arial" is matched to Liberation Sans where Arial itself is missing; both
  // have the same widths, so the pages break the same way.
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(qRound(reportDots(points)));
  f.setBold(bold);
  // Unhinted outlines measure the same on every device.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace

ReportFonts::ReportFonts() {
  auto set = [this](ReportFont which, double points, bool bold) {
    QFont f = reportFont(points, bold);
    faces_[static_cast<size_t>(which)].emplace(Face{f, QFontMetricsF(f)});
  };
  set(ReportFont::Title, 14, true);
  set(ReportFont::Subtitle, 9, false);
  set(ReportFont::Heading, 8, true);
  set(ReportFont::Detail, 8, false);
  set(ReportFont::Compact, 7, false);
  set(ReportFont::Footer, 8, false);
}

double ReportFonts::width(ReportFont f, const QString& text) const {
  return at(f).metrics.horizontalAdvance(text);
}

QString ReportFonts::fitted(ReportFont f, const QString& text, double width) const {
  // Most texts are short enough to need no measuring at all.
  if (static_cast<double>(text.size()) * widestCharacter(f) <= width) return text;
  if (this->width(f, text) <= width) return text;
  // The longest fitting beginning, found by halving.
  qsizetype lo = 0, hi = text.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (this->width(f, text.left(mid)) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo > 0 && text.at(lo - 1).isHighSurrogate()) --lo;
  return text.left(lo);
}

QStringList ReportFonts::wrapped(ReportFont f, const QString& text, double width) const {
  QStringList lines;
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList paragraphs = normal.split(QLatin1Char('\n'));
  for (const QString& p : paragraphs) {
    const QString para = p.trimmed().isEmpty() ? QString() : p;
    if (para.isEmpty() || (static_cast<double>(para.size()) * widestCharacter(f) <= width)) {
      lines << para;
      continue;
    }
    QTextLayout layout(para, font(f));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      QString piece = para.mid(line.textStart(), line.textLength());
      // The blanks at a break belong to neither line.
      while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
      lines << piece;
    }
    layout.endLayout();
  }
  // Trailing empty lines (a description ending in line breaks) take no room.
  while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace bv
