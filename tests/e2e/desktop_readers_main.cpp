// The X11 and accessibility readers of the desktop's windows against the
// fixture window that tests/e2e/desktop_readers.sh shows: its title, process
// and line edit come in FIXTURE_TITLE, FIXTURE_PID and FIXTURE_TEXT. Run by
// that script only (it needs an X server and, for the accessibility tests, a
// bus of its own).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QString>
#include <algorithm>

#include "platform/linux/AtspiWindows.h"
#include "platform/linux/X11Windows.h"

namespace bv {
namespace {

QString fixture(const char* name) {
  return qEnvironmentVariable(name);
}
long fixturePid() {
  return fixture("FIXTURE_PID").toLong();
}

TEST(X11Windows, ListTheFixtureWindowWithItsTitleAndProcess) {
  const auto windows = readX11Windows();
  ASSERT_TRUE(windows);
  const auto it = std::find_if(windows->begin(), windows->end(), [](const X11Window& w) {
    return w.title == fixture("FIXTURE_TITLE");
  });
  ASSERT_NE(it, windows->end()) << "windows: " << windows->size();
  EXPECT_EQ(it->processId, fixturePid());
  // The second window of the fixture is listed too, and the untitled helper windows that Qt
  // keeps unmapped are not.
  EXPECT_TRUE(std::any_of(windows->begin(), windows->end(),
                          [](const X11Window& w) { return w.title == fixture("FIXTURE_SECOND"); }));
  EXPECT_TRUE(std::none_of(windows->begin(), windows->end(),
                           [](const X11Window& w) { return w.title.isEmpty(); }));
}

TEST(AccessibleWindows, ReadTheAddressInTheFixturesLineEdit) {
  const AccessibleDesktop d = readAccessibleWindows(std::chrono::milliseconds(3000), ::getpid());
  EXPECT_TRUE(d.busRunning);
  EXPECT_FALSE(d.timedOut);
  const auto it = std::find_if(d.windows.begin(), d.windows.end(), [](const AccessibleWindow& w) {
    return QString::fromStdString(w.title) == fixture("FIXTURE_TITLE");
  });
  ASSERT_NE(it, d.windows.end()) << "windows: " << d.windows.size();
  EXPECT_EQ(it->processId, fixturePid());
  const std::string text = fixture("FIXTURE_TEXT").toStdString();
  EXPECT_NE(std::find(it->texts.begin(), it->texts.end(), text), it->texts.end());
}

TEST(AccessibleWindows, LeaveOutTheProcessAskedToBeSkipped) {
  const AccessibleDesktop d = readAccessibleWindows(std::chrono::milliseconds(3000), fixturePid());
  EXPECT_TRUE(std::none_of(d.windows.begin(), d.windows.end(),
                           [](const AccessibleWindow& w) { return w.processId == fixturePid(); }));
}

// Last: a stopped program holds the walk only until its calls time out.
TEST(AccessibleWindows, GiveUpOnAProgramThatDoesNotAnswer) {
  ASSERT_EQ(::kill(static_cast<pid_t>(fixturePid()), SIGSTOP), 0);
  QElapsedTimer clock;
  clock.start();
  const AccessibleDesktop d = readAccessibleWindows(std::chrono::milliseconds(1000), ::getpid());
  const qint64 took = clock.elapsed();
  ::kill(static_cast<pid_t>(fixturePid()), SIGCONT);
  EXPECT_TRUE(d.busRunning);
  // Each call to it waits half a second at most, and the walk ends at its time-out.
  EXPECT_LT(took, 2500);
}

}  // namespace
}  // namespace bv
