// The Link Test window.
#include "validator/widgets/LinkTestWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Program.h"
#include "ui/ProcedureNames.h"
#include "ui/WindowSession.h"
#include "validator/LinkVerdict.h"
#include "validator/PageChecks.h"
#include "validator/ValidatorSettings.h"

namespace bv {

// Tests one link in a modal window, one step per timer tick. Steps that wait for the server run on
// a worker thread, the others directly in tick, and both end in stepEnded. After the last step
// checkPage looks for signs of a dead page, if need be with a probe on the worker, and endTest
// closes the window. Two flags hold this together: inStep_ pairs each override cursor with one
// restore, and closed_ makes signals that arrive after closing harmless.
LinkTestWindow::LinkTestWindow(WindowSession& session, const QString& url,
                               const HttpOptions& options, QWidget* parent)
    : ProcedureWindow(session, procedure::TestLink, parent),
      options_(options),
      session_(options),
      steps_(url, session_),
      url_(new QLabel(QStringLiteral("Downloading..."))),
      bar_(new QProgressBar),
      list_(new QListWidget),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      timer_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Link Test"));
  setModal(true);
  auto* box = new QGroupBox(QStringLiteral("Status"), this);
  auto* inBox = new QVBoxLayout(box);
  url_->setMinimumWidth(360);
  inBox->addWidget(url_);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  inBox->addWidget(bar_);
  inBox->addWidget(list_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, &LinkTestWindow::reject);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &LinkTestWindow::tick);
}

LinkTestWindow::~LinkTestWindow() {
  // The worker uses members of this window, so it must have ended before they are destroyed;
  // raising the flag first keeps the wait short.
  abort_ = true;
  if (worker_) worker_->wait();
  if (inStep_) QApplication::restoreOverrideCursor();
}

void LinkTestWindow::setStepInterval(int ms) {
  timer_->setInterval(ms);
}

LinkTestResult LinkTestWindow::runTest() {
  url_->setText(steps_.testedUrl());
  timer_->start();
  // Blocks in the dialog's own event loop, which delivers the ticks, until done is called.
  exec();
  return result();
}

// This is the verdict of the test, not the dialog's accepted or rejected code. The steps know
// nothing of the page checks, so a dead page is applied on top of their pass here.
LinkTestResult LinkTestWindow::result() const {
  const LinkTestResult r = steps_.result();
  return r == LinkTestResult::Passed && deadPage_ ? LinkTestResult::Failed : r;
}

void LinkTestWindow::tick() {
  if (inStep_ || closed_) return;
  // The bar runs from 0 to 100, so an advance of 3 shows as 30.
  bar_->setValue(steps_.advance() * 10);
  inStep_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!steps_.waits()) {
    stepEnded(steps_.runStep());
    return;
  }
  // The request waits for the server off the GUI thread; the steps go on
  // when it has answered.
  timer_->stop();
  worker_.reset(QThread::create([this] { workerLines_ = steps_.runStep(&abort_); }));
  // The queued connection brings the call back to the GUI thread, where the list and the cursor
  // may be touched; the lines are complete by then, as the thread has finished its work.
  connect(
      worker_.get(), &QThread::finished, this, [this] { stepEnded(workerLines_); },
      Qt::QueuedConnection);
  worker_->start();
}

void LinkTestWindow::stepEnded(const QStringList& lines) {
  // When done has already closed this step and restored the cursor, the queued call comes too late
  // and must not restore it again.
  if (!inStep_) return;
  inStep_ = false;
  QApplication::restoreOverrideCursor();
  if (closed_) return;
  list_->addItems(lines);
  if (steps_.finished()) {
    checkPage();
  } else if (!timer_->isActive()) {
    // The timer was stopped only for a step on the worker; after a direct step it is still
    // running.
    timer_->start();
  }
}

void LinkTestWindow::checkPage() {
  timer_->stop();
  reason_ = steps_.result() == LinkTestResult::Undetermined ? QStringLiteral("undetermined")
                                                            : answerReason(session_.answer());
  // Only a pass can be overturned. The checks that need no request come first, and the probe is
  // sent only when they find nothing.
  if (steps_.result() != LinkTestResult::Passed) return endTest();
  if (const QString failure = pageRuleFailure(steps_.testedUrl(), session_.answer());
      !failure.isEmpty()) {
    deadPage_ = true;
    reason_ = failure;
    return endTest();
  }
  if (!probe_ || probeFolder(steps_.testedUrl()).isEmpty()) return endTest();
  // The probe waits for the server off the GUI thread, as the request did.
  if (worker_) worker_->wait();
  // The finished signal is sent while the old thread is still winding down, and destroying a
  // running QThread aborts the program, hence the wait before the reset.
  worker_.reset(QThread::create([this] {
    probeReason_ = probeOneLink(steps_.testedUrl(), session_.answer(), options_, &abort_);
  }));
  connect(
      worker_.get(), &QThread::finished, this,
      [this] {
        // The window may have been cancelled during the probe; ending the test again would add a
        // reason and close it twice.
        if (closed_) return;
        if (!probeReason_.isEmpty()) {
          deadPage_ = true;
          reason_ = probeReason_;
        }
        endTest();
      },
      Qt::QueuedConnection);
  worker_->start();
}

void LinkTestWindow::endTest() {
  list_->addItem(reason_);
  // Accepted means that the test ran to its end, even when the link failed.
  done(QDialog::Accepted);
}

void LinkTestWindow::reject() {
  // "Cancel" (or closing the window): the test is cancelled and the window closes now.
  steps_.cancel();
  done(QDialog::Rejected);
}

// The cleanup runs once, however often the window is closed. Its order counts: the flag goes up,
// the worker ends, and only then is the session it was using closed.
void LinkTestWindow::done(int result) {
  if (!closed_) {
    closed_ = true;
    timer_->stop();
    bar_->setValue(90);
    // A request still in flight is dropped; then the session's handles close.
    abort_ = true;
    if (worker_) worker_->wait();
    if (inStep_) {
      inStep_ = false;
      QApplication::restoreOverrideCursor();
    }
    session_.close();
  }
  ProcedureWindow::done(result);
}

LinkTestResult testLink(WindowSession& session, LocationRecord& record, QWidget* parent,
                        int stepIntervalMs) {
  const ValidationOptions options = readValidationOptions(session.program.brenvoltIni());
  LinkTestWindow window(session, record.Location, options.http, parent);
  window.setProbe(options.softNotFound);
  window.setStepInterval(stepIntervalMs);
  const LinkTestResult result = window.runTest();
  // Only findings the steps made are copied, so a field without one keeps its old value. The
  // record is changed in memory here, and the verdict is returned rather than stored in it.
  if (window.steps().movedTo) record.MovedTo = *window.steps().movedTo;
  if (window.steps().custom2) record.Custom2 = *window.steps().custom2;
  return result;
}

}  // namespace bv
