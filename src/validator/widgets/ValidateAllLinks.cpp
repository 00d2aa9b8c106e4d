// The "&Validate All Links" procedure.
#include "validator/widgets/ValidateAllLinks.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowSession.h"
#include "validator/ValidateAllLinksJob.h"
#include "validator/ValidatorMessages.h"

namespace bv {

void ValidateAllLinks(WindowSession& session, QWidget* parent) {
  Program& program = session.program;
  if (program.messages().show(msg::validateAllLinksQuestion()) != Button::Yes) return;
  ValidateAllLinksJob job(readValidationOptions(program.brenvoltIni()));
  JobRunner runner(program, job);
  ProgressWindow window(session, procedure::ValidateAllLinks, QStringLiteral("Processing Records"),
                        parent);
  // The caption stays; the title follows the run ("Testing Link n of total")
  // and the bar shows the percentage done.
  window.textLabel()->hide();
  if (auto* layout = qobject_cast<QVBoxLayout*>(window.layout()))
    layout->insertWidget(0, new QLabel(QStringLiteral("Testing All Links"), &window));
  window.bar()->setFormat(QStringLiteral("%p% Completed"));
  window.bar()->setTextVisible(true);
  QObject::connect(&runner, &JobRunner::textChanged, &window, &QWidget::setWindowTitle);
  // Open browsers follow the results through the store's change notices.
  window.run(runner);
}

}  // namespace bv
