// A process killed in the middle of a category rename or delete, at points
// spread over the whole run, leaves categories, fragments and locations
// together: the change is there in all three files or in none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

#include "fakes/CascadeFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class CascadeKillTest : public CascadeFixture, public ::testing::WithParamInterface<bool> {
 protected:
  Change kind() const { return GetParam() ? Change::Rename : Change::Delete; }

  // Starts the change in a child process; kills it after `killAfterUs` (never when negative).
  // Returns whether it was killed, and how long it ran.
  bool runChild(qint64 killAfterUs, qint64* ranUs) {
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
      int status = 4;
      try {
        ScriptedMessages quiet;
        quiet.defaultAnswers = true;
        Storage s(StorageOptions{folder.path(), kTestPassphrase, 5000});
        status = change(s, quiet, kind()) ? 0 : 2;
      } catch (...) {
      }
      _exit(status);
    }
    if (killAfterUs >= 0) {
      usleep(static_cast<useconds_t>(killAfterUs));
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (ranUs) *ranUs = clock.nsecsElapsed() / 1000;
    if (!WIFSIGNALED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the change was refused";
    }
    return WIFSIGNALED(status);
  }
};

TEST_P(CascadeKillTest, KilledAnywhereLeavesAllOrNothing) {
  fill(5000);
  ASSERT_TRUE(before().childrenHaveParents());
  const StoreState done = after(kind());

  // One run to the end tells how long a run takes.
  qint64 fullRunUs = 0;
  runChild(-1, &fullRunUs);
  ASSERT_EQ(state(), done) << state().describe();

  const int points = 10;
  int killed = 0, changed = 0;
  for (int i = 0; i < points; ++i) {
    restore();
    const qint64 at = fullRunUs * (2 * i + 1) / (2 * points);
    if (runChild(at, nullptr)) ++killed;
    const StoreState s = state();
    ASSERT_TRUE(s == before() || s == done)
        << "killed after " << at << " of " << fullRunUs << " us: " << s.describe();
    EXPECT_TRUE(s.childrenHaveParents()) << s.describe();
    if (s == done) ++changed;
  }
  // On a loaded machine a run may be faster or slower than the measured one;
  // what matters is that kills landed, some of them before the commit.
  EXPECT_GE(killed, 2);
  EXPECT_LT(changed, points);
}

INSTANTIATE_TEST_SUITE_P(RenameAndDelete, CascadeKillTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rename" : "Delete"; });

}  // namespace
