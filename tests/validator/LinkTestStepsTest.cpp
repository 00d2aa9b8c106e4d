// The link test against the loopback server: the verdict of each kind of
// answer, what it leaves in URL:MovedTo and URL:Custom2, and its status list.
#include <gtest/gtest.h>

#include "fakes/LinkServer.h"
#include "fakes/QtPrinters.h"
#include "validator/LinkTestSteps.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs LinkTestSteps over an HttpSession with the short limits of quick(), against a loopback
// server that is new for each test. The table test lets runAll() go through the steps and then
// compares the result and the two findings, while the list tests call advance() and runStep() by
// hand until finished(). The last test closes the session before the steps are made.
class LinkTestStepsTest : public ::testing::Test {
 protected:
  static HttpOptions quick() {
    HttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 500;  // /slow answers after 3 s
    return o;
  }
  LinkServer server;
};

TEST_F(LinkTestStepsTest, VerdictByTheStatusOfTheFinalAnswer) {
  struct Case {
    QString url;
    LinkTestResult result;
    QString movedTo;  // empty: nothing left in URL:MovedTo
    QString custom2;  // empty: nothing left in URL:Custom2
  };
  const QString ok = server.url("/200");
  const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(LinkServer::closedPort());
  const Case cases[] = {
      {ok, LinkTestResult::Passed, {}, "HTTP/1.1 200 OK"},
      {server.url("/301"), LinkTestResult::Passed, ok, "HTTP/1.1 200 OK"},
      {server.url("/302"), LinkTestResult::Passed, ok, "HTTP/1.1 200 OK"},
      {server.url("/308"), LinkTestResult::Passed, ok, "HTTP/1.1 200 OK"},
      {server.url("/chain"), LinkTestResult::Passed, ok, "HTTP/1.1 200 OK"},
      // The address as the library writes it counts as moved.
      {server.url(""), LinkTestResult::Passed, server.url("/"), "HTTP/1.1 200 OK"},
      {server.url("/200   "), LinkTestResult::Passed, {}, "HTTP/1.1 200 OK"},
      // A page that mentions 404 is fine; an error status fails whatever the page says.
      {server.url("/soft404"), LinkTestResult::Passed, {}, "HTTP/1.1 200 OK"},
      {server.url("/404"), LinkTestResult::Failed, {}, "HTTP/1.1 404 Not Found"},
      {server.url("/410"), LinkTestResult::Failed, {}, "HTTP/1.1 410 Gone"},
      {server.url("/500"), LinkTestResult::Failed, {}, "HTTP/1.1 500 Internal Server Error"},
      {server.url("/loop"), LinkTestResult::Failed, {}, {}},
      {server.url("/reset"), LinkTestResult::Failed, {}, {}},
      {server.url("/slow"), LinkTestResult::Failed, {}, {}},
      {closed, LinkTestResult::Failed, {}, {}},
      {QString(), LinkTestResult::Failed, {}, {}},
      {QStringLiteral("not an address"), LinkTestResult::Failed, {}, {}},
  };
  // Each address gets its own session and steps, so no answer or finding of one case can show up
  // in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    HttpSession session(quick());
    LinkTestSteps steps(c.url, session);
    EXPECT_EQ(steps.runAll(), c.result);
    // value_or() makes a finding that was never set and one set to an empty string compare alike.
    // That movedTo stays unset after a failure is checked in the test of the failed answer.
    EXPECT_EQ(steps.movedTo.value_or(QString()), c.movedTo);
    EXPECT_EQ(steps.custom2.value_or(QString()), c.custom2);
  }
  EXPECT_EQ(server.lastAgent(), QStringLiteral("Brenvolt-2000 2.000000b"));
}

TEST_F(LinkTestStepsTest, StepsListWhatHappensAndReadOnlyTheFirstBlock) {
  HttpSession session(quick());
  const QString url = server.url("/big");
  LinkTestSteps steps(url, session);
  QStringList lines;
  QList<int> stepsRun;
  // advance() comes first: it moves to the next step and gives its number, and runStep() then does
  // the work of that step. A step may give several lines, as the nine steps here fill a list of
  // 17.
  while (!steps.finished()) {
    stepsRun << steps.advance();
    lines << steps.runStep();
  }
  EXPECT_EQ(steps.result(), LinkTestResult::Passed);
  EXPECT_EQ(stepsRun, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  QStringList expected = {"Waiting for response", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK",
                          "HTTP/1.1 200 OK"};
  // The first block of 1024 characters is listed in lines of 100: ten full ones and a last one of
  // 24.
  for (int i = 0; i < 10; ++i) expected << QString(100, 'x');
  expected << QString(24, 'x') << "HTTP/1.1 200 OK" << url;
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(session.answer().firstBlock.size(), 1024);
}

TEST_F(LinkTestStepsTest, AFailedAnswerEndsAtTheReadWithThePageInTheList) {
  HttpSession session(quick());
  LinkTestSteps steps(server.url("/404"), session);
  QStringList lines;
  while (!steps.finished()) {
    steps.advance();
    lines << steps.runStep();
  }
  EXPECT_EQ(steps.result(), LinkTestResult::Failed);
  // The last line is text from the page, so no step after the read added anything, such as the
  // status line and address that end a passed test.
  EXPECT_EQ(lines.back(), QStringLiteral("<h1>Not Found</h1>"));
  EXPECT_FALSE(steps.movedTo);
}

TEST_F(LinkTestStepsTest, WithoutASessionTheResultIsUndetermined) {
  HttpSession session(quick());
  // Closed before the steps are made, so runAll() has no session to ask with. The request count of
  // 0 shows that the server was not reached.
  session.close();
  LinkTestSteps steps(server.url("/200"), session);
  EXPECT_EQ(steps.runAll(), LinkTestResult::Undetermined);
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
