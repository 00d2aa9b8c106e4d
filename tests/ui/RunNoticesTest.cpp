// The desktop notices of the long runs: told with the run's own figures when the user is in
// another program, never while the program is in use; a click brings the frame forward.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fakes/LinkLocations.h"
#include "fakes/LinkServer.h"
#include "fakes/SessionFixture.h"
#include "platform/DesktopNotifications.h"
#include "transfer/widgets/ImportFileRun.h"
#include "ui/ProgressWindow.h"
#include "validator/widgets/ValidateAllLinks.h"

using namespace bv;
using namespace bv::test;

namespace {

// Keeps each notice instead of showing it, together with its click handler, so that a test can
// play the user's click by calling it.
class RecordingNotifications final : public DesktopNotifications {
 public:
  struct Notice {
    QString summary, body;
    std::function<void()> clicked;
  };
  void notify(const QString& summary, const QString& body, std::function<void()> clicked) override {
    notices.push_back({summary, body, std::move(clicked)});
  }
  std::vector<Notice> notices;
};

class RunNoticesTest : public SessionFixture {
 protected:
  // desktop is a member and therefore already constructed when its address is handed over here.
  // The lambdas read inProgram and count raised through this, so a test can change inProgram
  // between two runs without attaching again.
  RunNoticesTest() {
    session->runNotices.attach(
        &desktop, [this] { ++raised; }, [this] { return inProgram; });
    addLinksCategory(program->storage(), messages);
  }
  void add(const QStringList& paths) {
    addLinkLocations(program->storage(), messages, server, paths);
  }
  // The Yes is queued first because the run asks before it starts. The job goes on in the event
  // loop after the window is returned, which leaves time to connect to its end; the wait gives up
  // after 15 seconds. A failing ASSERT leaves only this helper, not the calling test.
  void validateAll() {
    messages.answer(Button::Yes);
    ProgressWindow* window = validateAllLinks(*session);
    ASSERT_NE(window, nullptr);
    bool ended = false;
    QObject::connect(window, &ProgressWindow::jobFinished, [&ended] { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 15000));
  }

  LinkServer server;
  RecordingNotifications desktop;
  bool inProgram = false;
  int raised = 0;
};

TEST_F(RunNoticesTest, AValidationThatEndsUnseenIsToldWithItsCountsAndNotWhileInTheProgram) {
  // Two addresses that succeed and one that fails give "2 passed, 1 failed". The query makes the
  // third address different from the first.
  add({"/200", "/404", "/200?again"});
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "the program is in use" : "the user is elsewhere");
    // Without this, the notice of the first pass would still be there when the second expects
    // none.
    desktop.notices.clear();
    inProgram = active;
    validateAll();
    if (active) {
      EXPECT_TRUE(desktop.notices.empty());
      continue;
    }
    ASSERT_EQ(desktop.notices.size(), 1u);
    EXPECT_EQ(desktop.notices[0].summary, QStringLiteral("Brenvolt 2000"));
    EXPECT_EQ(desktop.notices[0].body, QStringLiteral("Validation done: 2 passed, 1 failed"));
    // Calling an empty std::function throws, so the handler is checked before it is used.
    ASSERT_TRUE(desktop.notices[0].clicked);
    desktop.notices[0].clicked();
    EXPECT_EQ(raised, 1) << "a click brings the frame forward";
  }
}

TEST_F(RunNoticesTest, AnImportThatEndsUnseenIsToldWithTheLocationsAdded) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("links.htm"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "<DL><DT><A HREF=\"http://127.0.0.1/a\">A</A>\n<DT><A HREF=\"http://127.0.0.1/b\">B</A>"
      "</DL>\n");
  // Closing flushes the buffered text to disk before the import opens the file by name.
  f.close();
  messages.expect(QStringLiteral("Complete"));
  ImportChoices choices;
  choices.fileName = file;
  choices.method = CategoryMethod::Selected;
  choices.selectedCategory = QStringLiteral("Links");
  // The return value is the number of locations added, the same 2 that the notice reports.
  // inProgram is still false, so the notice is due.
  EXPECT_EQ(runImportFile(*session, choices, nullptr), 2);
  ASSERT_EQ(desktop.notices.size(), 1u);
  EXPECT_EQ(desktop.notices[0].body, QStringLiteral("Import done: 2 location(s) added"));
}

}  // namespace
