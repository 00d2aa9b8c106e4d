#pragma once
// `LocationReportWizard`: the user picks the fields and the order, is asked
// whether to apply a query (the query dialog through the QueryAsker the
// program gives), and the report of the ordered, filtered locations is made
// and previewed. Returns at once after the choices; the run goes on beside the
// other windows.
#include "ui/QueryAsker.h"

class QPrinter;
class QWidget;

namespace bv {

class ReportRun;
class WindowSession;

// The run, or null when the wizard was cancelled.
ReportRun* LocationReportWizard(WindowSession& session, const QueryAsker& askQuery,
                                const QPrinter* printer, QWidget* parent);

}  // namespace bv
