#include "transfer/widgets/ImportFileRun.h"

#include <QLabel>
#include <QProgressBar>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "transfer/ImportJob.h"
#include "transfer/ImportMessages.h"
#include "transfer/widgets/AskCategoryWindow.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowSession.h"

namespace bv {

int runImportFile(WindowSession& session, const ImportChoices& choices, QWidget* parent) {
  Program& program = session.program;
  ProgressWindow window(session, procedure::ImportFile, kProcessingRecords, parent);
  window.textLabel()->setText(QStringLiteral("Importing"));
  window.showPercentCompleted();
  WindowCategoryQuestion question(session, &window);
  ImportJob job(choices, choices.method == CategoryMethod::Ask ? &question : nullptr);
  JobRunner runner(program, job);
  window.run(runner);
  if (job.added() > 0) session.messages.show(msg::urlsImported(job.added()));
  return job.added();
}

}  // namespace bv
