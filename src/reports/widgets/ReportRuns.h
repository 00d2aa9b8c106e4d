#pragma once
// The runs of the reports from the windows: a job lays the pages out on a
// worker while a progress window shows how far it is; then the pages open in
// the preview. Each start returns at once; several reports may run and be
// previewed at the same time.
#include <memory>
#include <optional>

#include "reports/DisplayStrings.h"
#include "reports/ReportJobs.h"
#include "ui/ProgressWindow.h"

class QPrinter;
class QPrintPreviewDialog;

namespace bv {

// The progress window of a report. For the wizard's report "Cancel" first asks
// whether to cancel, and then, when pages exist, whether to preview them; the
// run waits while the questions are open.
class ReportProgressWindow : public ProgressWindow {
  Q_OBJECT
 public:
  ReportProgressWindow(WindowSession& session, const QString& procedureName, const QString& title,
                       QWidget* owner);
  // Makes "Cancel" ask the display strings' questions first.
  void askBeforeCancel(ReportJob& job, DisplayStrings strings);
  bool partialPreviewAsked() const { return partial_; }

 public slots:
  void reject() override;

 private:
  ReportJob* asking_ = nullptr;
  DisplayStrings strings_;
  bool partial_ = false;
  bool inQuestion_ = false;
};

// One report run, from its start to its preview (or to its end without one).
// It belongs to its progress window and goes with it.
class ReportRun : public QObject {
  Q_OBJECT
 public:
  ReportRun(ReportProgressWindow* window, const ReportJob* job)
      : QObject(window), window_(window), job_(job) {}
  ReportProgressWindow* progressWindow() const { return window_; }
  // The records laid out so far.
  qint64 recordsPrinted() const { return job_->recordsPrinted(); }

 signals:
  // The run is over: its preview has opened (`preview`), or it ended without
  // one (null), after its message.
  void ended(QPrintPreviewDialog* preview);

 private:
  ReportProgressWindow* window_;
  const ReportJob* job_;
};

// A fixed report: the progress window "Report Progress..." placed under the
// report's procedure name, then the preview; "Cancel" ends the run.
ReportRun* PrintFixedReport(WindowSession& session, FixedReport report, const QPrinter* printer,
                            QWidget* parent);

// The wizard's report over the chosen fields, order and query: the progress
// window titled by the display strings, with their count text; an empty run
// ends with "Nothing to Preview.".
ReportRun* runWizardReport(WindowSession& session, WizardReportChoice choice,
                           const DisplayStrings& strings, const QPrinter* printer, QWidget* parent);

// The display strings as CPCSRPTS.INI (beside BRENVOLT.INI) holds them now.
DisplayStrings currentDisplayStrings(WindowSession& session);

}  // namespace bv
