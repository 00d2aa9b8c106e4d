#pragma once
// The process window of every job: a title, a line of text, a bar and
// "Cancel". It is modal to nothing: while the job works on its worker thread
// the other windows stay usable. A caller that waits for the result keeps only
// its own dialog from input meanwhile.
#include <QPointer>
#include <memory>

#include "jobs/Job.h"
#include "ui/ProcedureWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpacerItem;

namespace bv {

class JobRunner;

// The title of the windows of the runs over records: import, export, validation.
inline const QString kProcessingRecords = QStringLiteral("Processing Records");

class ProgressWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  // `owner` is the window that runs the job (the dialog whose "&OK" started
  // it); the progress window opens over it.
  ProgressWindow(WindowSession& session, const QString& procedureName, const QString& title,
                 QWidget* owner = nullptr);
  ~ProgressWindow() override;

  // Starts the job, shows its progress and returns at once. When the job has
  // ended the window closes and jobFinished() gives its result.
  void start(JobRunner& runner);
  // Keeps a job, and a runner for it, for as long as the window lives (a run
  // that outlasts its caller); start() the runner then.
  JobRunner& keep(std::unique_ptr<Job> job);

  // Starts the job and waits for its result, serving the events meanwhile:
  // every other window stays usable, only the owner's dialog (its sub-window
  // in the frame) takes no input and cannot be closed until the job has ended.
  JobResult run(JobRunner& runner);

  bool isRunning() const;

  // The window stays after a job that ended done, its results on view, until
  // it is closed ("Cancel" then closes it); started by start(), not run().
  void setStaysAfterJob(bool stays) { staysAfterJob_ = stays; }

  // Makes the window wide enough for its title bar to show `title` whole
  // (never narrower than it is); the window does so for each title it gets.
  void reserveTitle(const QString& title);

  // The bar shows the share done as "n% Completed".
  void showPercentCompleted();

  QLabel* textLabel() const { return text_; }
  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  void reject() override;

 signals:
  void jobFinished(const bv::JobResult& result);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(JobRunner& runner);
  void jobEnded();
  void blockOwner(bool on);

  QLabel* text_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  QSpacerItem* titleRoom_ = nullptr;
  QPointer<QWidget> owner_;
  QPointer<QWidget> blocked_;     // the owner's window or sub-window while run() waits
  bool ownerWasActive_ = false;   // the owner's sub-window was the active one when blocked
  QPointer<QWidget> ownerFocus_;  // and the control in it that had the focus
  JobRunner* runner_ = nullptr;
  bool waiting_ = false;  // run() hands the result back itself
  bool staysAfterJob_ = false;
  std::unique_ptr<Job> ownedJob_;
  std::unique_ptr<JobRunner> ownedRunner_;  // declared after the job: goes first
};

}  // namespace bv
