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
  const JobResult result = window.run(runner);
  // The count, and what the run has to say beside it (the lines a JSON Lines file passed over).
  const bool more = result.ok() && result.text != msg::urlsImportedText(job.added());
  if (job.added() > 0 || more) {
    Message m = msg::urlsImported(job.added());
    if (more) m.text = result.text;
    session.messages.show(m);
  }
  return job.added();
}

}  // namespace bv
