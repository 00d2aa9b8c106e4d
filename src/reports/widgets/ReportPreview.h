#pragma once
// The print preview "Report Preview": the pages of a report, through which the
// user pages, zooms, chooses the pages to print and prints (the print dialog
// also writes a PDF file). It opens beside the other windows, modal to none,
// and goes when closed; several may be open at once. Its printer starts from
// the frame's printer ("&Print Setup ...") and prints at the reports' one
// resolution, so the pages are those of the preview.
#include <vector>

#include "reports/ReportPage.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace bv {

class WindowSession;

QPrintPreviewDialog* showReportPreview(WindowSession& session, std::vector<ReportPage> pages,
                                       const QPrinter* printer, QWidget* parent);

}  // namespace bv
