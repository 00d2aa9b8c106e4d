// The report wizard's procedure: choices, query, run.
#include "reports/widgets/LocationReportWizard.h"

#include <QDate>

#include "data/DayDate.h"
#include "data/Program.h"
#include "query/Query.h"
#include "query/QueryMessages.h"
#include "reports/ReportMessages.h"
#include "reports/widgets/ReportRuns.h"
#include "reports/widgets/ReportWizardDialog.h"
#include "ui/WindowSession.h"

namespace bv {

ReportRun* LocationReportWizard(WindowSession& session, const QueryAsker& askQuery,
                                const QPrinter* printer, QWidget* parent) {
  // Read afresh on every run, so a changed CPCSRPTS.INI counts at once.
  const DisplayStrings strings = currentDisplayStrings(session);
  const std::optional<ReportDesign> design = ReportWizardDialog::ask(session, parent);
  if (!design) return nullptr;
  MessageService& messages = session.program.messages();
  WizardReportChoice choice;
  choice.fields = design->fields;
  choice.order = design->order;
  choice.date = formatDate(dayNumber(QDate::currentDate()), QStringLiteral("@d17"));
  if (messages.show(msg::applyQueryQuestion()) == Button::Yes && askQuery) {
    const QueryAnswer answer = askQuery(parent, QString());
    if (answer.confirmed) {
      const CompiledQuery q = compileQuery(answer.expression.trimmed());
      if (!q.ok()) {  // the dialog checks it; a text from elsewhere is checked here
        messages.show(msg::invalidQuery(q.error->message));
        return nullptr;
      }
      choice.query = q.filter;
    }
  }
  return runWizardReport(session, std::move(choice), strings, printer, parent);
}

}  // namespace bv
