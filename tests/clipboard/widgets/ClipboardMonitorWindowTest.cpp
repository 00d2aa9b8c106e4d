// The Monitor Clipboard window: the opening question before any poll, a copy
// caught by the quarter-second poll without a change notice, and E&xit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "clipboard/widgets/ClipboardMonitorWindow.h"
#include "fakes/FakeClipboardWatch.h"
#include "fakes/SessionFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Drives the real window with a fake clipboard: the window owns the fake, and the test keeps a
// plain pointer to it for making copies. One test follows a session from the opening question
// through a polled and a notified copy to the exit button, comparing the status line and the
// number of stored locations.
class ClipboardMonitorWindowTest : public SessionFixture {
 protected:
  ClipboardMonitorWindowTest() {
    auto fake = std::make_unique<FakeClipboardWatch>();
    // Taken before the move, which leaves fake empty; the pointer is good only as long as window
    // lives.
    watch = fake.get();
    window = std::make_unique<ClipboardMonitorWindow>(*session, std::move(fake));
  }
  int locations() {
    LocationsFile f(program->storage(), program->messages());
    f.open();
    return static_cast<int>(f.records());
  }
  FakeClipboardWatch* watch = nullptr;
  std::unique_ptr<ClipboardMonitorWindow> window;
};

TEST_F(ClipboardMonitorWindowTest, AsksFirstThenPollsAndCountsInTheStatusLine) {
  watch->copy(QStringLiteral("http://before.example/"));
  messages.answer(Button::Yes);
  window->show();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Monitor Clipboard"));
  EXPECT_EQ(window->exitButton()->text(), QStringLiteral("E&xit"));
  // Runs the event loop until polling begins, which must come after the question is answered.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->pollTimer()->isActive(); }));
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Clipboard Contains Data")});
  EXPECT_EQ(window->pollTimer()->interval(), 250);

  // Copied without a notice: the poll finds it.
  watch->copy(QStringLiteral("http://polled.example/"), false, false);
  const QString polled = QStringLiteral("Added 1:  http://polled.example/");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->statusLine()->text() == polled; }))
      << window->statusLine()->text().toStdString();
  // With the notice it is taken at once.
  watch->copy(QStringLiteral("http://told.example/"));
  // Nothing runs the event loop after copy(), so the text must be taken within that call.
  EXPECT_EQ(window->statusLine()->text(), QStringLiteral("Added 2:  http://told.example/"));
  EXPECT_EQ(locations(), 2);

  QTest::mouseClick(window->exitButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->pollTimer()->isActive());
  // This copy does send its notice, yet the count stays at 2: exit ends both ways of taking a
  // text.
  watch->copy(QStringLiteral("http://after.example/"));
  EXPECT_EQ(locations(), 2);
}

}  // namespace
