// The "Validate &Internet Explorer Links" procedure.
#include "validator/widgets/ValidateFavorites.h"

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "ui/FavoritesWindow.h"
#include "ui/OpenWindows.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"
#include "validator/FavoritesValidationJob.h"
#include "validator/ValidatorMessages.h"

namespace bv {

// Asks first, then tests the favorites in a job whose window is returned at once, while a second
// call only raises the window already open. Window and job are tied together before the start: the
// window follows the job's results, owns the job, and at the end is cut down to the links that
// failed. The window stays until closed and then deletes itself.
FavoritesWindow* ValidateIELinks(WindowSession& session, QWidget* parent) {
  Program& program = session.program;
  if (auto* open = qobject_cast<QWidget*>(session.openWindows.window(procedure::ValidateIELinks))) {
    ProcedureWindow::bringForward(open);
    return nullptr;
  }
  if (program.messages().show(msg::validateFavoritesQuestion()) != Button::Yes) return nullptr;
  auto* window = new FavoritesWindow(session, procedure::ValidateIELinks,
                                     QStringLiteral("Validating URLs"), false, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->claimSingleInstance();
  window->setStaysAfterJob(true);
  // Gone with the window, after its job (the window's runner waits for it).
  auto* question = new WindowFolderQuestion(session, window);
  QObject::connect(window, &QObject::destroyed, [question] { delete question; });
  auto job = std::make_unique<FavoritesValidationJob>(readValidationOptions(program.brenvoltIni()),
                                                      QString(), question);
  // Taken before the move below, which leaves `job` empty; the window and the end handler need the
  // concrete type.
  FavoritesValidationJob* validation = job.get();
  window->follow(*validation);
  JobRunner& runner = window->keep(std::move(job));
  QObject::connect(window, &ProgressWindow::jobFinished, window,
                   [window, validation](const JobResult& result) {
                     // A run that did not go through keeps its list and the old title, since its
                     // failures would not be the whole answer.
                     if (!result.ok()) return;
                     window->model()->setReasons(validation->reasons());
                     window->model()->keepOnly(validation->failed());
                     window->setWindowTitle(QStringLiteral("Invalid URLs"));
                   });
  window->start(runner);
  return window;
}

}  // namespace bv
