// Report runs from the windows: job, progress window, preview.
#include "reports/widgets/ReportRuns.h"

#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QVBoxLayout>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "platform/IniFile.h"
#include "reports/ReportMessages.h"
#include "reports/widgets/ReportPreview.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"

namespace bv {

ReportProgressWindow::ReportProgressWindow(WindowSession& session, const QString& procedureName,
                                           const QString& title, QWidget* owner)
    : ProgressWindow(session, procedureName, title, owner) {}

void ReportProgressWindow::askBeforeCancel(ReportJob& job, DisplayStrings strings) {
  asking_ = &job;
  strings_ = std::move(strings);
}

void ReportProgressWindow::reject() {
  if (!asking_ || !isRunning()) return ProgressWindow::reject();
  if (inQuestion_) return;  // Esc again while a question is open
  QPointer<ReportProgressWindow> self(this);
  ReportJob* job = asking_;
  MessageService& messages = program().messages();
  inQuestion_ = true;
  job->setPaused(true);
  auto resume = [&] {
    if (!self) return;
    inQuestion_ = false;
    job->setPaused(false);
  };
  const Button sure = messages.show(msg::cancelReportQuestion(strings_));
  // The run may have ended meanwhile (it was already on its last page).
  if (!self || !isRunning() || sure != Button::Yes) return resume();
  if (job->recordsPrinted() > 0) {
    const Button partial = messages.show(msg::partialPreviewQuestion(strings_));
    if (!self || !isRunning() || partial == Button::Cancel) return resume();
    partial_ = partial == Button::Yes;
  }
  // Cancelled: the job stops at its next slice and ends the page that is open.
  ProgressWindow::reject();
  resume();
}

DisplayStrings currentDisplayStrings(WindowSession& session) {
  const auto ini =
      openIniFile(QDir(session.program.paths().configFolder).filePath(kDisplayStringsFile));
  return readDisplayStrings(*ini);
}

namespace {

// Starts the job under its window; when it ends, the pages go to the preview, or
// the run's message says why there is none.
ReportRun* startReportRun(WindowSession& session, std::unique_ptr<ReportJob> job,
                          std::shared_ptr<PageList> pages, ReportProgressWindow* window,
                          std::optional<DisplayStrings> wizard, const QPrinter* printer,
                          QWidget* parent) {
  const ReportJob* watched = job.get();
  auto* run = new ReportRun(window, watched);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (wizard) window->askBeforeCancel(*job, *wizard);
  JobRunner& runner = window->keep(std::move(job));
  QPointer<QWidget> owner(parent);
  // The function holds the pages for as long as the run (and so the window that
  // holds the job) lives.
  QObject::connect(
      window, &ProgressWindow::jobFinished, run,
      [&session, run, pages, watched, window, wizard, owner, printer](const JobResult& result) {
        MessageService& messages = session.program.messages();
        const DisplayStrings strings = wizard.value_or(DisplayStrings{});
        session.runNotices.runEnded(notice::reportEnded(result.ok(), watched->recordsPrinted(),
                                                        static_cast<qint64>(pages->pages.size())));
        const bool whole = result.ok();
        const bool partial =
            result.state == JobResult::State::Cancelled && window->partialPreviewAsked();
        QPrintPreviewDialog* preview = nullptr;
        if (result.state == JobResult::State::Failed) {
          // Told where it happened (the file's message).
        } else if ((whole || partial) && watched->recordsPrinted() > 0 && !pages->pages.empty()) {
          // Beside the window the run was started from (the frame), so it stays
          // when that window (a browser) closes.
          preview = showReportPreview(session, std::move(pages->pages), printer,
                                      owner ? owner->window() : nullptr);
        } else if (wizard && (!whole || watched->recordsPrinted() == 0)) {
          messages.show(msg::nothingToPreview(strings));
        } else if (whole) {
          messages.show(msg::nothingToPrint(strings));
        }
        emit run->ended(preview);
      });
  window->start(runner);
  return run;
}

}  // namespace

ReportRun* PrintFixedReport(WindowSession& session, FixedReport report, const QPrinter* printer,
                            QWidget* parent) {
  auto pages = std::make_shared<PageList>();
  auto job = std::make_unique<FixedReportJob>(report, *pages);
  auto* window = new ReportProgressWindow(session, factsOf(report).procedure,
                                          QStringLiteral("Report Progress..."), parent);
  window->bar()->setTextVisible(false);
  return startReportRun(session, std::move(job), pages, window, std::nullopt, printer, parent);
}

ReportRun* runWizardReport(WindowSession& session, WizardReportChoice choice,
                           const DisplayStrings& strings, const QPrinter* printer,
                           QWidget* parent) {
  auto pages = std::make_shared<PageList>();
  auto job = std::make_unique<WizardReportJob>(std::move(choice), strings, *pages);
  auto* window = new ReportProgressWindow(session, procedure::LocationReportWizard,
                                          strings.progressTitle, parent);
  window->textLabel()->setText(strings.percentText);
  if (!strings.caption.isEmpty())
    if (auto* layout = qobject_cast<QVBoxLayout*>(window->layout()))
      layout->insertWidget(1, new QLabel(strings.caption, window));
  return startReportRun(session, std::move(job), pages, window, strings, printer, parent);
}

}  // namespace bv
