// The Link Test window walks its steps and closes by itself; "Cancel" during
// a slow answer ends it at once with -1 and leaves the record alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "fakes/LinkServer.h"
#include "fakes/SessionFixture.h"
#include "validator/widgets/LinkTestWindow.h"

using namespace bv;
using namespace bv::test;

namespace {

// Opens the Link Test window on addresses of a loopback server and lets runTest(), or testLink()
// around it, block until the test has ended. What has to happen while the window is open is
// therefore queued on a timer beforehand. Afterwards the tests read the result, the reason and the
// status list from the window, or the findings from the record.
class LinkTestWindowTest : public SessionFixture {
 protected:
  LinkServer server;
};

TEST_F(LinkTestWindowTest, WalksTheStepsAndLeavesTheFindingsInTheRecord) {
  LocationRecord record;
  record.Location = server.url("/301");
  LinkTestWindow window(*session, record.Location, HttpOptions{});
  window.setStepInterval(5);
  QStringList seenTitles;
  // Fires once runTest() handles events, so it sees the title and the address while the window is
  // in use.
  QTimer::singleShot(0, &window,
                     [&] { seenTitles << window.windowTitle() << window.urlText()->text(); });
  EXPECT_EQ(window.runTest(), LinkTestResult::Passed);
  EXPECT_EQ(seenTitles, (QStringList{"Link Test", record.Location}));
  EXPECT_EQ(window.bar()->value(), 90);
  // The window has closed itself, but the object lives on in this test, so its list can still be
  // read.
  EXPECT_FALSE(window.isVisible());
  QStringList lines;
  for (int i = 0; i < window.statusList()->count(); ++i)
    lines << window.statusList()->item(i)->text();
  EXPECT_EQ(lines.first(), QStringLiteral("Waiting for response"));
  ASSERT_GE(lines.size(), 2);
  // The list ends with the address that answered in the end, not the one asked for, followed by
  // the reason.
  EXPECT_EQ(lines[lines.size() - 2], server.url("/200"));
  EXPECT_EQ(lines.last(), QStringLiteral("200 OK"));

  // testLink puts the findings into the record, and leaves saving it to the caller.
  EXPECT_EQ(testLink(*session, record, nullptr, 5), LinkTestResult::Passed);
  EXPECT_EQ(record.MovedTo, server.url("/200"));
  EXPECT_EQ(record.Custom2, QStringLiteral("HTTP/1.1 200 OK"));
}

TEST_F(LinkTestWindowTest, ADeadPageAnsweredWith200FailsWithItsReason) {
  struct Case {
    QString path;
    bool probe;
    LinkTestResult result;
    QString reason;
  };
  for (const Case& c :
       {Case{"/every/shop/item", true, LinkTestResult::Failed,
             "soft 404 (the site answers every address with this page)"},
        Case{"/every/shop/item", false, LinkTestResult::Passed, "200 OK"},
        Case{"/notfound200", false, LinkTestResult::Failed, "page says it is not found"},
        Case{"/404", true, LinkTestResult::Failed, "404 Not Found"}}) {
    SCOPED_TRACE(c.path.toStdString() + (c.probe ? " probed" : ""));
    // The four cases share one server, so each counts only the requests made since its own start.
    const int before = server.requests();
    LinkTestWindow window(*session, server.url(c.path), HttpOptions{});
    window.setStepInterval(1);
    window.setProbe(c.probe);
    EXPECT_EQ(window.runTest(), c.result);
    EXPECT_EQ(window.reason(), c.reason);
    EXPECT_EQ(window.statusList()->item(window.statusList()->count() - 1)->text(), c.reason);
    // The second request is the probe, which is made when it is switched on and the page was
    // answered with 200. A 404 fails by its status alone, so that case stays at one request
    // although its probe is on.
    EXPECT_EQ(server.requests() - before, c.probe && c.path != "/404" ? 2 : 1);
  }
}

TEST_F(LinkTestWindowTest, CancelDuringTheSlowRequestEndsAtOnceAndWritesNothing) {
  server.slowMs = 5000;
  LocationRecord record;
  record.Location = server.url("/slow");
  QElapsedTimer clock;
  clock.start();
  // testLink() makes the window itself and returns only at the end, so the click has to come from
  // a timer that finds the window among the top-level ones. After 300 ms the request is waiting
  // for its answer.
  QTimer::singleShot(300, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<LinkTestWindow*>(w); t && t->isVisible()) {
        EXPECT_EQ(t->steps().step(), 2);
        t->cancelButton()->click();
      }
  });
  EXPECT_EQ(testLink(*session, record, nullptr, 5), LinkTestResult::Cancelled);
  // Well below the 5 s the server holds the answer back, so it was the click that ended the test
  // and not the answer.
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(record.MovedTo.isEmpty());
  EXPECT_TRUE(record.Custom2.isEmpty());
}

}  // namespace
