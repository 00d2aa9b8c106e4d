#pragma once
// Paints laid-out report pages on any device (the preview, a printer, a PDF
// writer): the report's page is scaled to fit the device's page, so a device
// of another resolution or paper shows the same page.
#include <QString>
#include <memory>

#include "reports/ReportFonts.h"
#include "reports/ReportPage.h"

class QPainter;
class QPagedPaintDevice;

namespace bv {

// Paints one page; the painter is open on the device whose full page is `devicePage`
// (in device pixels).
void paintReportPage(QPainter& painter, const ReportFonts& fonts, const ReportPage& page,
                     const QRectF& devicePage);
// The device's whole page in its own pixels.
QRectF fullPageRect(const QPagedPaintDevice& device);

// Paints each page into a PDF file as soon as it is made, so a long report
// never holds its pages: a thread of its own paints them while the report lays
// out the next ones (a few pages wait at most). The file replaces an existing
// one only when commit() succeeds; a writer dropped uncommitted leaves the old
// file as it was.
class PdfPageWriter final : public PageSink {
 public:
  PdfPageWriter(const QString& path, const QString& title);
  ~PdfPageWriter() override;
  PdfPageWriter(const PdfPageWriter&) = delete;
  PdfPageWriter& operator=(const PdfPageWriter&) = delete;

  // False, with error() telling why, when the file cannot be written.
  bool isOpen() const;
  bool takePage(ReportPage&& page) override;
  // Paints what is left, ends the document and puts the file in place.
  bool commit();
  QString error() const;
  int pages() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace bv
