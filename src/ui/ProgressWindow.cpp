// The process window over a running job.
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "data/Program.h"
#include "jobs/JobRunner.h"
#include "ui/WindowDecoration.h"

namespace bv {
namespace {

// The sub-window of the frame's MDI area that holds `w`, or nullptr for a window of its own.
QMdiSubWindow* subWindowOf(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    if (p->isWindow()) break;
  }
  return nullptr;
}

// The window the progress window belongs to: the owner's own, or the frame
// around the owner's sub-window (never the sub-window itself, which the run
// may disable, and a disabled parent disables its dialogs too).
QWidget* parentFor(QWidget* owner) {
  if (!owner) return nullptr;
  return subWindowOf(owner) ? owner->window() : owner;
}

}  // namespace

ProgressWindow::ProgressWindow(WindowSession& session, const QString& procedureName,
                               const QString& title, QWidget* owner)
    : ProcedureWindow(session, procedureName, parentFor(owner)),
      text_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      owner_(owner) {
  setWindowTitle(title);
  setWindowModality(Qt::NonModal);
  auto* layout = new QVBoxLayout(this);
  // Holds the window as wide as its title bar needs.
  titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addItem(titleRoom_);
  text_->setMinimumWidth(320);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  bar_->setRange(0, 0);
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::reject);
  reserveTitle(title);
}

ProgressWindow::~ProgressWindow() {
  blockOwner(false);
}

void ProgressWindow::reject() {
  // Closing asks the job to stop; the window goes when the job has stopped.
  if (isRunning()) {
    runner_->cancel();
    cancel_->setEnabled(false);
    return;
  }
  ProcedureWindow::reject();
}

bool ProgressWindow::isRunning() const {
  return runner_ && runner_->isRunning();
}

void ProgressWindow::follow(JobRunner& runner) {
  runner_ = &runner;
  connect(&runner, &JobRunner::textChanged, text_, &QLabel::setText);
  connect(&runner, &JobRunner::progressChanged, this, [this](qint64 done, qint64 total) {
    // The bar counts in thousandths, so totals beyond an int's range still show.
    if (total <= 0) {
      bar_->setRange(0, 0);
      return;
    }
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(qBound(qint64{0}, done * 1000 / total, qint64{1000})));
  });
  connect(&runner, &JobRunner::finished, this, &ProgressWindow::jobEnded);
}

void ProgressWindow::start(JobRunner& runner) {
  follow(runner);
  show();
  runner.start();
}

JobRunner& ProgressWindow::keep(std::unique_ptr<Job> job) {
  ownedRunner_.reset();
  ownedJob_ = std::move(job);
  ownedRunner_ = std::make_unique<JobRunner>(program(), *ownedJob_);
  return *ownedRunner_;
}

void ProgressWindow::jobEnded() {
  if (waiting_) {  // run() takes the result
    if (isVisible()) done(QDialog::Accepted);
    return;
  }
  JobRunner* runner = runner_;
  runner_ = nullptr;
  // A job that halted ends the program here.
  const JobResult result = runner ? runner->wait() : JobResult{};
  if (isVisible() && !(staysAfterJob_ && result.ok())) done(QDialog::Accepted);
  emit jobFinished(result);
}

JobResult ProgressWindow::run(JobRunner& runner) {
  waiting_ = true;
  blockOwner(true);
  // An owner that is a window of its own is blocked as Qt blocks the parent of a window-modal
  // dialog.
  if (!blocked_ && owner_ && owner_->isWindow() && !isVisible()) setWindowModality(Qt::WindowModal);
  start(runner);
  const JobResult result = runner.wait();
  waiting_ = false;
  runner_ = nullptr;
  blockOwner(false);
  if (isVisible()) done(QDialog::Accepted);
  return result;
}

void ProgressWindow::blockOwner(bool on) {
  if (!on) {
    if (!blocked_) return;
    blocked_->removeEventFilter(this);
    blocked_->setEnabled(true);
    // The area gave the focus to another sub-window while the owner was disabled: it gets
    // it back, unless the user has gone on in another window meanwhile.
    auto* sub = qobject_cast<QMdiSubWindow*>(blocked_.data());
    QWidget* active = QApplication::activeWindow();
    if (ownerWasActive_ && sub && sub->mdiArea() && (!active || active == this)) {
      sub->mdiArea()->setActiveSubWindow(sub);
      // The focus left the disabled sub-window for another one; the frame would
      // bring that one forward again as soon as it is the active window.
      if (ownerFocus_ && ownerFocus_->isEnabled())
        ownerFocus_->setFocus(Qt::OtherFocusReason);
      else if (sub->widget())
        sub->widget()->setFocus(Qt::OtherFocusReason);
    }
    blocked_ = nullptr;
    return;
  }
  QMdiSubWindow* sub = owner_ ? subWindowOf(owner_) : nullptr;
  if (!sub || !sub->isEnabled()) return;
  blocked_ = sub;
  ownerWasActive_ = sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  ownerFocus_ = sub->focusWidget();
  sub->setEnabled(false);
  sub->installEventFilter(this);
}

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event) {
  // The owner's sub-window stays while its job runs (the frame's closing
  // included): the close asks the job to stop instead.
  if (watched == blocked_ && event->type() == QEvent::Close) {
    event->ignore();
    reject();
    return true;
  }
  return ProcedureWindow::eventFilter(watched, event);
}

void ProgressWindow::showPercentCompleted() {
  bar_->setFormat(QStringLiteral("%p% Completed"));
  bar_->setTextVisible(true);
}

void ProgressWindow::reserveTitle(const QString& title) {
  if (!titleRoom_ || !layout()) return;
  const QMargins margins = layout()->contentsMargins();
  const int room = widthForTitle(this, title) - margins.left() - margins.right();
  if (room <= titleRoom_->sizeHint().width()) return;
  titleRoom_->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The window's least width follows, and an open window widens now, with its new title,
  // not when the event loop comes to the layout (a run may have ended by then).
  layout()->invalidate();
  layout()->activate();
}

void ProgressWindow::changeEvent(QEvent* event) {
  ProcedureWindow::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange) reserveTitle(windowTitle());
}

}  // namespace bv
