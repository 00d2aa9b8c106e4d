// The process window: it follows the job and its "Cancel" stops it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "fakes/SessionFixture.h"
#include "jobs/JobRunner.h"
#include "ui/ProgressWindow.h"

using namespace bv;
using namespace bv::test;

namespace {

class CountingJob : public Job {
 public:
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override {
    progress.setText(QStringLiteral("Counting"));
    for (qint64 i = 1; i <= 200; ++i) {
      if (cancelled) return JobResult::cancelled();
      progress.setProgress(i, 200);
      QThread::msleep(5);
      if (waitForCancel && i == 100) --i;  // stays until cancelled
    }
    return JobResult::done(QStringLiteral("200"));
  }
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
  EXPECT_EQ(window.bar()->value(), window.bar()->maximum());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, CancelStopsTheJobAndTheWindowWaitsForIt) {
  CountingJob job;
  job.waitForCancel = true;
  JobRunner runner(*program, job);
  ProgressWindow window(*session, QStringLiteral("CountingRun"), QStringLiteral("Counting"));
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

}  // namespace
