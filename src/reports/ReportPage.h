#pragma once
// A laid-out page of a report: texts at their baselines and filled boxes, in
// report dots (kReportDpi to the inch) on the report's own page. The same page
// is painted on the preview, the printer and a PDF file, so pages break the
// same way everywhere.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace bv {

// The one resolution of every report: layout, preview, printer and PDF.
inline constexpr double kReportDpi = 600;
// Points (1/72 inch) in report dots.
constexpr double reportDots(double points) {
  return points * kReportDpi / 72.0;
}
// The report's page: A4 portrait, in whole dots (as a device of this
// resolution has it, so a page is painted without any scaling).
inline const QSizeF kReportPageSize{4961, 7016};
// Half an inch of margin on every side.
inline constexpr double kReportMargin = kReportDpi / 2;

// The fonts of the reports (ReportFonts gives their faces and metrics).
enum class ReportFont : unsigned char { Title, Subtitle, Heading, Detail, Compact, Footer };

struct PageText {
  QPointF at;  // the start of the text's baseline
  ReportFont font;
  QString text;
};

struct PageBox {
  QRectF rect;
  QColor fill;
};

struct ReportPage {
  int number = 0;  // from 1
  std::vector<PageBox> boxes;
  std::vector<PageText> texts;
};

// Where finished pages go: kept for the preview, or painted into a file at once.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // False when the page could not be taken (the file failed): the run stops.
  virtual bool takePage(ReportPage&& page) = 0;
};

// The pages kept in order, for the preview.
class PageList final : public PageSink {
 public:
  bool takePage(ReportPage&& page) override {
    pages.push_back(std::move(page));
    return true;
  }
  std::vector<ReportPage> pages;
};

}  // namespace bv
