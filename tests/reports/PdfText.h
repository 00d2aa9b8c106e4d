#pragma once
// The text of a PDF file as pdftotext gives it: laid out (-layout), or each
// word with its box (-bbox), for the tests of the reports.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace bv::test {

inline QString pdfText(const QString& path, const QStringList& options = {}) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page, laid out.
inline QString pdfPageText(const QString& path, int page) {
  return pdfText(path, {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page)});
}

struct PdfWord {
  int page;  // from 1
  double xMin, yMin, xMax, yMax;
  QString text;
};
struct PdfWords {
  double pageWidth = 0, pageHeight = 0;
  std::vector<PdfWord> words;
};

// Every word with its box in points, in reading order.
inline PdfWords pdfWords(const QString& path) {
  const QString xml = pdfText(path, {QStringLiteral("-bbox")});
  PdfWords out;
  static const QRegularExpression page(
      QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>"));
  int number = 0;
  for (const QString& line : xml.split(QLatin1Char('\n'))) {
    if (auto m = page.match(line); m.hasMatch()) {
      ++number;
      out.pageWidth = m.captured(1).toDouble();
      out.pageHeight = m.captured(2).toDouble();
    } else if (auto w = word.match(line); w.hasMatch()) {
      QString text = w.captured(5);
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      out.words.push_back({number, w.captured(1).toDouble(), w.captured(2).toDouble(),
                           w.captured(3).toDouble(), w.captured(4).toDouble(), text});
    }
  }
  return out;
}

}  // namespace bv::test
