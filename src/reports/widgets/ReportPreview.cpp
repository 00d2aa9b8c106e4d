// The preview of a report's pages, and their printing.
#include "reports/widgets/ReportPreview.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "reports/PagePainter.h"

namespace bv {
namespace {

struct PreviewParts {
  std::vector<ReportPage> pages;
  ReportFonts fonts;
  QPrinter printer{QPrinter::HighResolution};
};

void copySettings(QPrinter& to, const QPrinter* from) {
  if (from) {
    if (!from->printerName().isEmpty()) to.setPrinterName(from->printerName());
    to.setPageSize(from->pageLayout().pageSize());
    to.setPageOrientation(from->pageLayout().orientation());
    to.setCopyCount(from->copyCount());
    to.setColorMode(from->colorMode());
    to.setDuplex(from->duplex());
  } else {
    to.setPageSize(QPageSize(QPageSize::A4));
  }
  to.setResolution(static_cast<int>(kReportDpi));
  to.setFullPage(true);  // the report keeps its own margins
}

// Paints the pages that the printer's range holds (all for the preview).
void paintPages(QPrinter& printer, const PreviewParts& parts) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRectF page(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
  const QPageRanges ranges = printer.pageRanges();
  bool first = true;
  for (const ReportPage& p : parts.pages) {
    if (!ranges.isEmpty() && !ranges.contains(p.number)) continue;
    if (!first) printer.newPage();
    first = false;
    paintReportPage(painter, parts.fonts, p, page);
  }
  painter.end();
}

}  // namespace

QPrintPreviewDialog* showReportPreview(WindowSession&, std::vector<ReportPage> pages,
                                       const QPrinter* printer, QWidget* parent) {
  auto parts = std::make_shared<PreviewParts>();
  parts->pages = std::move(pages);
  copySettings(parts->printer, printer);
  auto* dialog = new QPrintPreviewDialog(&parts->printer, parent, Qt::Window);
  dialog->setObjectName(QStringLiteral("ReportPreview"));
  dialog->setWindowTitle(QStringLiteral("Report Preview"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  // The pages and the printer live as long as the dialog's connection does.
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                   [parts](QPrinter* target) { paintPages(*target, *parts); });
  dialog->resize(900, 760);
  dialog->show();
  return dialog;
}

}  // namespace bv
