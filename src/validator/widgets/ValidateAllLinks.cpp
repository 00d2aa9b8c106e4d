// The "&Validate All Links" procedure.
#include "validator/widgets/ValidateAllLinks.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "ui/OpenWindows.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowSession.h"
#include "validator/ValidateAllLinksJob.h"
#include "validator/ValidatorMessages.h"
#include "validator/widgets/ValidationChangesWindow.h"

namespace bv {

ProgressWindow* validateAllLinks(WindowSession& session, QWidget* parent) {
  Program& program = session.program;
  // One run at a time: while one goes on, the command brings it forward.
  if (auto* running =
          qobject_cast<QWidget*>(session.openWindows.window(procedure::ValidateAllLinks))) {
    ProcedureWindow::bringForward(running);
    return nullptr;
  }
  if (session.messages.show(msg::validateAllLinksQuestion()) != Button::Yes) return nullptr;
  auto* window =
      new ProgressWindow(session, procedure::ValidateAllLinks, kProcessingRecords, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->claimSingleInstance();
  // The caption stays; the title follows the run ("Testing Link n of total")
  // and the bar shows the percentage done.
  window->textLabel()->hide();
  if (auto* layout = qobject_cast<QVBoxLayout*>(window->layout()))
    layout->insertWidget(0, new QLabel(QStringLiteral("Testing All Links"), window));
  window->showPercentCompleted();
  auto job = std::make_unique<ValidateAllLinksJob>(readValidationOptions(program.brenvoltIni()));
  ValidateAllLinksJob* validation = job.get();
  JobRunner& runner = window->keep(std::move(job));
  // After a run that went through, the locations whose verdict turned are
  // offered as a list (the job lives until the window is gone).
  QObject::connect(window, &ProgressWindow::jobFinished, window,
                   [&session, validation, parent](const JobResult& result) {
                     session.runNotices.runEnded(notice::validationEnded(
                         result.ok(), validation->passed(), validation->failed()));
                     if (!result.ok() || validation->changed().empty()) return;
                     auto* changes =
                         new ValidationChangesWindow(session, validation->changed(), parent);
                     changes->setAttribute(Qt::WA_DeleteOnClose);
                     changes->show();
                   });
  QObject::connect(&runner, &JobRunner::textChanged, window, &QWidget::setWindowTitle);
  // Wide enough from the start for the longest title of the run.
  QObject::connect(&runner, &JobRunner::progressChanged, window, [window](qint64, qint64 total) {
    if (total > 0) window->reserveTitle(testingLinkText(total, total));
  });
  // Open browsers follow the results through the store's change notices as
  // each batch is committed; the other windows stay usable meanwhile.
  window->start(runner);
  return window;
}

}  // namespace bv
