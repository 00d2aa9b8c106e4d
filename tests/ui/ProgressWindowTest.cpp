// The process window: it follows the job and its "Cancel" stops it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "fakes/SessionFixture.h"
#include "jobs/JobRunner.h"
#include "ui/ProgressWindow.h"

using namespace bv;
using namespace bv::test;

namespace {

// Puts a slow counting job through the process window in two ways: run waits and returns the
// result, start returns at once and reports through jobFinished. Left alone, the job takes at
// least a second, 200 steps of 5 ms, and it looks at the cancel flag before each step. With
// waitForCancel set it ends only by being cancelled, so that a test can examine the waiting state
// without racing the job's end. Those checks sit in timers set before run is called, which fire
// while it waits.
class CountingJob : public Job {
 public:
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override {
    progress.setText(QStringLiteral("Counting"));
    for (qint64 i = 1; i <= 200; ++i) {
      // Checked at the top of the loop, so a cancel is noticed after at most one more step and
      // done is returned only when the count is complete.
      if (cancelled) return JobResult::cancelled();
      progress.setProgress(i, 200);
      QThread::msleep(5);
      // At 100 the counter drops to 99 and the loop raises it to 100 again, so the progress stands
      // at 100 of 200 until the flag is set.
      if (waitForCancel && i == 100) --i;  // stays until cancelled
    }
    return JobResult::done(QStringLiteral("200"));
  }
  // Set before the run starts; the job itself only reads it.
  bool waitForCancel = false;
};

class ProgressWindowTest : public SessionFixture {};

TEST_F(ProgressWindowTest, FollowsTheJobToItsEnd) {
  CountingJob job;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"));
  const JobResult r = window.run(runner);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.text, QStringLiteral("200"));
  EXPECT_EQ(window.textLabel()->text(), QStringLiteral("Counting"));
  // Compared with the bar's own maximum, so the bar need not use the job's scale of 200.
  EXPECT_EQ(window.bar()->value(), window.bar()->maximum());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, CancelStopsTheJobAndTheWindowWaitsForIt) {
  CountingJob job;
  job.waitForCancel = true;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"));
  // The job cannot end by itself here, so a timer that fires late still finds it running. The
  // lambda may refer to the locals because run is still waiting when it fires.
  QTimer::singleShot(150, &window, [&] {
    EXPECT_TRUE(window.isVisible());
    window.cancelButton()->click();
    // Still open until the job has stopped.
    EXPECT_FALSE(window.cancelButton()->isEnabled());
  });
  const JobResult r = window.run(runner);
  EXPECT_EQ(r.state, JobResult::State::Cancelled);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, AWaitingRunBlocksOnlyItsOwnersSubWindow) {
  // The frame's area with the dialog that runs the job and another window.
  QMdiArea area;
  area.resize(700, 500);
  // No delete is needed for these widgets: addSubWindow gives them a parent inside the area, which
  // deletes them with itself.
  auto* owner = new ProcedureWindow(*session, QStringLiteral("Owner"));
  QMdiSubWindow* ownerSub = area.addSubWindow(owner);
  auto* other = new QWidget;
  auto* first = new QLineEdit(other);
  auto* entry = new QLineEdit(other);
  other->setLayout(new QVBoxLayout);
  other->layout()->addWidget(first);
  other->layout()->addWidget(entry);
  QMdiSubWindow* otherSub = area.addSubWindow(other);
  area.show();
  // Side by side, 0 to 300 and 320 to 620 within a width of 700, so the click on the entry cannot
  // land on the owner's sub-window.
  ownerSub->setGeometry(0, 0, 300, 200);
  otherSub->setGeometry(320, 0, 300, 200);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  // The focus starts on the first field, so finding it on the entry later proves that the click
  // arrived.
  first->setFocus();

  CountingJob job;
  job.waitForCancel = true;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"), owner);
  EXPECT_NE(window.parentWidget(), ownerSub) << "a disabled parent would disable it too";
  // Shows at the end that the timer fired; otherwise its expectations would be skipped without
  // notice.
  bool checked = false;
  QTimer::singleShot(100, &window, [&] {
    checked = true;
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(ownerSub->isEnabled());
    // The other window takes a click as the window system delivers it.
    QTest::mouseClick(area.windowHandle(), Qt::LeftButton, {},
                      entry->mapTo(&area, entry->rect().center()));
    EXPECT_EQ(area.focusWidget(), entry);
    // Closing the owner's sub-window (as the frame does when it closes) asks the job to stop
    // and leaves the sub-window where it is.
    EXPECT_FALSE(ownerSub->close());
    EXPECT_TRUE(runner.isCancelled());
  });
  // Nothing presses Cancel in this test, so the cancelled state comes from the attempt to close
  // the owner's sub-window.
  EXPECT_EQ(window.run(runner).state, JobResult::State::Cancelled);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(ownerSub->isEnabled());
  EXPECT_TRUE(ownerSub->isVisible());
  // The same call that was refused during the run now succeeds.
  EXPECT_TRUE(ownerSub->close());
}

// The dialog that ran the job is the active window again when the run ends, with
// its focus where it was: the focus that left its disabled sub-window for another
// one would otherwise bring that one forward over it.
TEST_F(ProgressWindowTest, TheOwnerIsInFrontWithItsFocusAfterTheRun) {
  QMdiArea area;
  area.resize(700, 500);
  auto* other = new QLineEdit;
  QMdiSubWindow* otherSub = area.addSubWindow(other);
  auto* owner = new ProcedureWindow(*session, QStringLiteral("Owner"));
  auto* ok = new QLineEdit(owner);
  owner->setLayout(new QVBoxLayout);
  owner->layout()->addWidget(ok);
  QMdiSubWindow* ownerSub = area.addSubWindow(owner);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  area.setActiveSubWindow(ownerSub);
  ok->setFocus();
  // The starting state is asserted, because the checks after the run mean something only if the
  // focus was here before.
  ASSERT_EQ(area.focusWidget(), ok);

  CountingJob job;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"), owner);
  EXPECT_EQ(window.run(runner).state, JobResult::State::Done);
  EXPECT_EQ(area.activeSubWindow(), ownerSub);
  EXPECT_EQ(area.focusWidget(), ok);
  EXPECT_NE(area.activeSubWindow(), otherSub);
}

TEST_F(ProgressWindowTest, AWaitingRunOverAWindowOfItsOwnIsModalToThatWindowOnly) {
  // This owner is a top-level window outside any MDI area, so the run blocks it by window modality
  // and not by disabling a sub-window.
  ProcedureWindow owner(*session, QStringLiteral("Owner"));
  owner.show();
  CountingJob job;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"),
                        &owner);
  // Starts as NonModal so that a timer that does not fire fails the test. Its 20 ms lie well
  // inside the second that the job takes.
  Qt::WindowModality during = Qt::NonModal;
  QTimer::singleShot(20, &window, [&] { during = window.windowModality(); });
  EXPECT_TRUE(window.run(runner).ok());
  EXPECT_EQ(during, Qt::WindowModal);
}

TEST_F(ProgressWindowTest, StartReturnsAtOnceAndTellsTheResultAtTheEnd) {
  // On the heap because closing deletes it; the guard tells when that has happened.
  auto* window =
      new ProgressWindow(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<ProgressWindow> guard(window);
  std::optional<JobResult> result;
  // Connected before start, so the result cannot be missed.
  QObject::connect(window, &ProgressWindow::jobFinished, [&](const JobResult& r) { result = r; });
  // keep takes over the job, which must outlive this statement since start returns while the job
  // is running.
  window->start(window->keep(std::make_unique<CountingJob>()));
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_TRUE(window->isRunning());
  // Asserted because result is dereferenced next. Ten seconds leave ample room for a job of about
  // one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
  EXPECT_EQ(result->text, QStringLiteral("200"));
  // The deletion comes through the event loop after the window closes, so the test waits for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

}  // namespace
