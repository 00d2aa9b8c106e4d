// "&Validate All Links": the question first, then the run in its process window, which is modal
// to nothing: the browser takes clicks and follows the results while the run goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/FrameCommands.h"
#include "data/DayDate.h"
#include "fakes/LinkLocations.h"
#include "fakes/LinkServer.h"
#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/LocationListModel.h"
#include "shell/widgets/FrameFixture.h"
#include "ui/OpenWindows.h"
#include "ui/ProcedureNames.h"
#include "ui/ProgressWindow.h"
#include "ui/WindowDecoration.h"
#include "validator/ValidateAllLinksJob.h"
#include "validator/widgets/ValidateAllLinks.h"
#include "validator/widgets/ValidationChangesWindow.h"

using namespace bv;
using namespace bv::test;

namespace {

// Starts the command on the frame fixture's program, with links of a loopback server in its
// storage, and follows the run through the ProgressWindow it returns or registers in openWindows.
// The answer to the question is queued in `messages` before the command is called. The run goes on
// while events are handled, so the tests wait with waitForEnd() or qWaitFor() and then read the
// stored records. The delays of the server keep a run going long enough to be watched, clicked
// past or cancelled.
class ValidateAllLinksTest : public FrameFixture {
 protected:
  ValidateAllLinksTest() {
    // Each /hold answer takes this long, which leaves a polling test time to see the window and
    // its titles.
    server.holdMs = 400;
    addLinksCategory(program->storage(), messages);
  }
  void add(const QStringList& paths) {
    addLinkLocations(program->storage(), messages, server, paths);
  }
  std::vector<LocationRecord> locations() {
    LocationsFile f(program->storage(), messages);
    f.open();
    return f.readAll(KeyRange{QStringLiteral("K_Location")});
  }
  LocationRecord stored(const QString& path) {
    for (const auto& r : locations())
      if (r.Location == server.url(path)) return r;
    // A function that returns a value cannot use the ASSERT macros, so a missing record is
    // reported here and the caller goes on with an empty one.
    ADD_FAILURE() << "no " << path.toStdString();
    return {};
  }
  // Waits for the end of the run in `window` and gives its result.
  static JobResult waitForEnd(ProgressWindow* window, int ms = 15000) {
    // The signal is connected only now, so this has to be called while the run is still going. A
    // jobFinished sent earlier would be missed, and the wait would last its full `ms` and give the
    // failed result.
    std::optional<JobResult> result;
    QObject::connect(window, &ProgressWindow::jobFinished,
                     [&result](const JobResult& r) { result = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, ms));
    return result.value_or(JobResult::failed(QStringLiteral("did not end")));
  }
  static ProgressWindow* runningWindow(WindowSession& session) {
    // Gives null when no such window is registered, so callers check it before use.
    return qobject_cast<ProgressWindow*>(session.openWindows.window(procedure::ValidateAllLinks));
  }
  LinkServer server;
};

TEST_F(ValidateAllLinksTest, NoToTheQuestionTestsNothing) {
  add({"/hold", "/404"});
  messages.answer(Button::No);
  EXPECT_EQ(validateAllLinks(*session), nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Import from IE"));
  EXPECT_EQ(messages.shown[0].defaultButton, Button::No);
  // The question comes before any request: with No there is no window, nothing reaches the server
  // and both locations keep 0 as their day.
  EXPECT_EQ(server.requests(), 0);
  for (const auto& r : locations()) EXPECT_EQ(r.LastValidated, 0);
}

TEST_F(ValidateAllLinksTest, YesMarksEachLocationAndTellsTheBrowsers) {
  add({"/hold", "/404"});
  messages.answer(Button::Yes);
  // They have to be delivered before the spy is made, or they would be counted as changes of the
  // run.
  QCoreApplication::processEvents();  // the notices of the fixture's own adds
  QSignalSpy changed(program.get(), &Program::locationsChanged);
  QStringList captions, titles;
  QTimer poll;
  // Looks every 5 ms at what the visible progress window shows and keeps each new text once. It
  // fires while waitForEnd() handles events, so it covers the run up to its end.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) {
        if (!titles.contains(p->windowTitle())) titles << p->windowTitle();
        for (QLabel* l : p->findChildren<QLabel*>())
          if (l->isVisible() && !captions.contains(l->text())) captions << l->text();
      }
  });
  poll.start(5);
  ProgressWindow* window = validateAllLinks(*session);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(waitForEnd(window).state, JobResult::State::Done);
  const auto rows = locations();
  ASSERT_EQ(rows.size(), 2u);
  // The records come in the order of their addresses, not in the order they were added: "/404"
  // sorts before "/hold".
  EXPECT_EQ(rows[0].Location, server.url("/404"));
  EXPECT_EQ(rows[0].Validated, 2);
  EXPECT_EQ(rows[1].Validated, 1);
  for (const auto& r : rows) EXPECT_EQ(r.LastValidated, today());
  // The results are written in a transaction or a few; each is announced.
  QCoreApplication::processEvents();
  EXPECT_GE(changed.count(), 1);
  // An exact comparison: this was the only label text seen during the whole run, while the titles
  // need only include the first link's.
  EXPECT_EQ(captions, QStringList{"Testing All Links"});
  EXPECT_TRUE(titles.contains("Testing Link 1 of 2")) << titles.join(", ").toStdString();
}

TEST_F(ValidateAllLinksTest, AfterTheRunTheLocationsThatTurnedAreListedWithTheirReasons) {
  add({"/404", "/200", "/500"});
  {
    // Before the run: /404 passed, /200 failed, /500 was never tested.
    LocationsFile f(program->storage(), messages);
    f.open();
    for (LocationRecord r : f.readAll(KeyRange{QStringLiteral("K_Location")})) {
      // /404 will turn from passed to failed and /200 from failed to passed. /500 starts at 0, so
      // its failure is no change.
      r.Validated = r.Location.endsWith("/404") ? 1 : r.Location.endsWith("/200") ? 2 : 0;
      ASSERT_TRUE(f.update(r));
    }
  }
  messages.answer(Button::Yes);
  ProgressWindow* window = validateAllLinks(*session);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(waitForEnd(window).state, JobResult::State::Done);
  ValidationChangesWindow* changes = nullptr;
  // The list of changes is a window of its own that may appear after the end of the run, so it is
  // waited for and found among the top-level windows.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<ValidationChangesWindow*>(w); c && c->isVisible()) changes = c;
    return changes != nullptr;
  }));
  QTreeWidget* list = changes->list();
  // Two rows for three tested links: /500 is left out for having no earlier result. The one that
  // now fails stands above the one that now passes.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  const QStringList failing{list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1),
                            list->topLevelItem(0)->text(2)};
  EXPECT_EQ(failing, (QStringList{"Failed", server.url("/404"), "404 Not Found"}));
  EXPECT_EQ(list->topLevelItem(1)->text(0), "Passed");
  EXPECT_EQ(list->topLevelItem(1)->text(1), server.url("/200"));
  changes->close();
}

TEST_F(ValidateAllLinksTest, TheBrowserTakesClicksAndFollowsTheResultsDuringTheRun) {
  // One quick answer, committed with the first batch, and slow ones that keep the run going.
  server.slowMs = 4000;
  add({"/200", "/slow", "/slow?2", "/slow?3"});
  auto frame = makeFrame();
  installFrameCommands(*frame);
  frame->resize(780, 560);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  ASSERT_TRUE(frame->startProcedure(procedure::BrowseBRENVOLT));
  auto* browser = frame->findChild<LocationBrowser*>();
  ASSERT_NE(browser, nullptr);
  QTableView* list = browser->list();
  // The browser must have all four rows before the quick one is looked up, and before rows 1 and 2
  // are clicked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 4; }));
  // The row is found by its address, so the test does not depend on where the browser's order puts
  // it.
  int quickRow = -1;
  for (int row = 0; row < 4; ++row)
    if (browser->model()->record(row)->Location == server.url("/200")) quickRow = row;
  ASSERT_GE(quickRow, 0);

  messages.answer(Button::Yes);
  ASSERT_TRUE(frame->startProcedure(procedure::ValidateAllLinks));
  ProgressWindow* window = runningWindow(*session);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(window->isRunning());

  // A click into the list moves the highlight while the run goes on. The click comes to the
  // frame's window as the window system's would, so a modal window would take it away.
  for (int row : {2, 1}) {
    // The cell's position is relative to the list's viewport. The click goes to the frame's
    // window, so the point is mapped to the frame first.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    const QPoint at = list->viewport()->mapTo(frame.get(), cell.center());
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, at);
    // Two different rows are clicked in turn, so a highlight left over from before cannot pass for
    // the effect of the second click.
    EXPECT_EQ(list->currentIndex().row(), row);
  }
  // The quick result reaches the browser before the run ends.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !window->isRunning() || browser->model()->record(quickRow)->Validated == 1; },
      3500));
  // The wait above also ends when the run does, so this tells the two apart. Its limit of 3.5 s is
  // below the 4 s of the slow answers: the quick result has to be shown while those are still
  // awaited.
  EXPECT_TRUE(window->isRunning()) << "the run ended before its first batch was shown";
  EXPECT_EQ(browser->model()->record(quickRow)->Validated, 1);

  // The command again: no second run, the running one comes forward.
  const size_t asked = messages.shown.size();
  // No answer is queued for this call, and a second question would raise the count of shown
  // messages.
  ASSERT_TRUE(frame->startProcedure(procedure::ValidateAllLinks));
  EXPECT_EQ(messages.shown.size(), asked);
  EXPECT_EQ(runningWindow(*session), window);

  EXPECT_EQ(waitForEnd(window).state, JobResult::State::Done);
  EXPECT_EQ(stored("/slow").Validated, 1);
  frame->close();
}

TEST_F(ValidateAllLinksTest, CancelEndsTheRunAndLeavesTheUntestedLocationsAlone) {
  server.slowMs = 8000;
  add({"/slow", "/slow?2"});
  messages.answer(Button::Yes);
  ProgressWindow* window = validateAllLinks(*session);
  ASSERT_NE(window, nullptr);
  // Both requests are at the server before the click, so the cancel has to end tests that are
  // waiting for an answer, not just keep new ones from starting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 2; }));
  QElapsedTimer sinceCancel;
  sinceCancel.start();
  window->cancelButton()->click();
  EXPECT_EQ(waitForEnd(window, 5000).state, JobResult::State::Cancelled);
  // The answers would take 8 s, so an end within 3 s does not come from waiting for them.
  EXPECT_LT(sinceCancel.elapsed(), 3000);
  for (const auto& r : locations()) {
    // Neither link had a result when the run was cancelled, so both records keep the zeros they
    // were added with.
    EXPECT_EQ(r.Validated, 0);
    EXPECT_EQ(r.LastValidated, 0);
  }
  // The window no longer counts as open, so the command would not find an old run to bring
  // forward.
  EXPECT_FALSE(session->openWindows.contains(procedure::ValidateAllLinks));
}

TEST_F(ValidateAllLinksTest, TheWindowIsWideEnoughForItsLongestTitle) {
  QStringList paths;
  // Twelve links, so that both numbers of the title reach two digits, as in testingLinkText(12,
  // 12).
  for (int i = 0; i < 12; ++i) paths << QStringLiteral("/200?%1").arg(i);
  add(paths);
  messages.answer(Button::Yes);
  ProgressWindow* window = validateAllLinks(*session);
  ASSERT_NE(window, nullptr);
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  QString longest;
  QStringList titles;
  int needed = 0;  // by the program's own measure, while the window is shown
  // Measured at every change of the title, since the widest text need not be the last one and
  // widthForTitle() needs the window itself.
  QObject::connect(window, &QWidget::windowTitleChanged, [&](const QString& title) {
    titles << title;
    if (metrics.horizontalAdvance(title) > metrics.horizontalAdvance(longest)) longest = title;
    needed = qMax(needed, widthForTitle(window, title));
  });
  int width = 0;
  // The width is taken inside the signal, while the window is still there. This is connected
  // before the slot of waitForEnd(), and Qt calls slots in the order they were connected, so
  // `width` is set once the wait is over and the window need not be touched again.
  QObject::connect(window, &ProgressWindow::jobFinished, [&] { width = window->width(); });
  EXPECT_EQ(waitForEnd(window).state, JobResult::State::Done);
  EXPECT_TRUE(titles.contains(testingLinkText(12, 12))) << titles.join(", ").toStdString();
  // Beyond the text: room for the icon and the buttons of a title bar.
  EXPECT_GE(width - metrics.horizontalAdvance(longest), 4 * metrics.height()) << width;
  // The check above uses a rough allowance of four text heights beside the longest title; this one
  // holds the window to the program's own measure.
  EXPECT_GE(width, needed);
}

}  // namespace
