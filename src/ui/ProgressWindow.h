#pragma once
// The process window of every job: a title, a line of text, a bar and
// "Cancel". It runs modally while the job works on its worker thread.
#include "jobs/Job.h"
#include "ui/ProcedureWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace bv {

class JobRunner;

class ProgressWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  ProgressWindow(WindowSession& session, const QString& procedureName, const QString& title,
                 QWidget* parent = nullptr);

  // Starts the job, shows its progress until it ends and returns its result.
  // "Cancel" (or closing the window) asks the job to stop; the window stays
  // until the job has stopped.
  JobResult run(JobRunner& runner);

  QLabel* textLabel() const { return text_; }
  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  void reject() override;

 private:
  QLabel* text_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  JobRunner* runner_ = nullptr;
};

}  // namespace bv
