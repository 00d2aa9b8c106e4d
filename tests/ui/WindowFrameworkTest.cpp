/*
 * Checks the behaviour that windows share: where they open and what they save on closing, how a
 * second opening leads back to the first window, the check for required fields, the tab colours
 * and the search by typed characters. Most tests write a placement into the position file, show a
 * window, move or close it and read the file again. Windows are deleted through posted events, so
 * tests that depend on a window being gone deliver those events themselves before looking.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "fakes/SessionFixture.h"
#include "ui/OpenWindow.h"
#include "ui/ProcedureWindow.h"
#include "ui/SingleKeyLocator.h"
#include "ui/TabHighlighter.h"
#include "ui/WindowPlacement.h"

namespace bv {
namespace {

using test::SessionFixture;

class WindowFrameworkTest : public SessionFixture {
 protected:
  IniFile& ini() { return program->positionIni(); }
  // Joins the four stored values as x, y, width, height, for example "40,50,320,240", so that one
  // comparison covers the whole placement and a failure prints it in full.
  std::string placement(const QString& section) {
    return QStringList{ini().value(section, "XPos"), ini().value(section, "YPos"),
                       ini().value(section, "Width"), ini().value(section, "Height")}
        .join(u',')
        .toStdString();
  }
  void storePlacement(const QString& section, int x, int y, int w, int h) {
    ini().setValue(section, "XPos", QString::number(x));
    ini().setValue(section, "YPos", QString::number(y));
    ini().setValue(section, "Width", QString::number(w));
    ini().setValue(section, "Height", QString::number(h));
  }
};

TEST_F(WindowFrameworkTest, PlacementIsRestoredWhenShownAndSavedOnNormalClose) {
  // The position must be stored before the window is shown, since showing it is what applies the
  // placement.
  storePlacement("Setup", 40, 50, 320, 240);
  ProcedureWindow w(*session, "Setup");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.pos(), QPoint(40, 50));
  EXPECT_EQ(w.size(), QSize(320, 240));

  w.move(70, 80);
  w.resize(400, 300);
  w.close();
  EXPECT_EQ(placement("Setup"), "70,80,400,300");
}

TEST_F(WindowFrameworkTest, PlacementIsInThePositionFileAsSoonAsTheWindowCloses) {
  // What is on disk: a crash after the close must not lose the placement.
  auto onDisk = [&](const QString& section) {
    // Opens the file afresh, because the program's own IniFile could answer from memory with
    // values not yet written out.
    return openIniFile(QDir(folder.path()).filePath("POSITION.INI"))->value(section, "XPos");
  };
  ProcedureWindow top(*session, "Setup");
  top.show();
  top.move(71, 81);
  top.close();
  EXPECT_EQ(onDisk("Setup"), "71");

  // An MDI child closed through its sub-window's close box.
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* child = new ProcedureWindow(*session, "BrowseCategories");
  QMdiSubWindow* sub = area.addSubWindow(child);
  // The sub-window is only marked for deletion when closed, and the check after close() runs
  // without returning to the event loop. The placement must therefore be written during the close
  // itself, not in a later clean-up.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  sub->setGeometry(61, 71, 300, 220);
  sub->close();
  EXPECT_EQ(onDisk("BrowseCategories"), "61");
}

TEST_F(WindowFrameworkTest, MissingSectionKeepsTheDesignPlacement) {
  ProcedureWindow w(*session, "Setup");
  // With no "Setup" section in the file, the size set here stands for the design size and must
  // survive show().
  w.resize(333, 222);
  w.show();
  EXPECT_EQ(w.size(), QSize(333, 222));
}

TEST_F(WindowFrameworkTest, PlacementIsKeptWhenClosedMinimisedOrMaximised) {
  for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
    SCOPED_TRACE(int(state));
    ProcedureWindow w(*session, "Setup");
    w.setGeometry(100, 100, 300, 200);
    w.show();
    // Stored after show(), so it differs from where the window is. If closing saved the geometry
    // of the minimised or maximised window, or its normal one, these values would be overwritten.
    storePlacement("Setup", 10, 20, 250, 150);  // the last normal placement
    w.setWindowState(state);
    w.close();
    EXPECT_EQ(placement("Setup"), "10,20,250,150");
  }
}

TEST_F(WindowFrameworkTest, SavePlacementSkipsHiddenWindows) {
  // This widget is never shown, so its geometry is not one the user has seen, and no section may
  // be written for it.
  QWidget w;
  w.setGeometry(5, 6, 100, 100);
  savePlacement(&w, ini(), "Hidden");
  EXPECT_FALSE(ini().contains("Hidden", "XPos"));
}

TEST_F(WindowFrameworkTest, MdiChildKeepsThePlacementOfItsSubWindow) {
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  storePlacement("BrowseCategories", 30, 40, 350, 250);
  auto* child = new ProcedureWindow(*session, "BrowseCategories");
  QMdiSubWindow* sub = area.addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  EXPECT_EQ(sub->geometry(), QRect(30, 40, 350, 250));
  // For a child, the sub-window's geometry within the area counts, not the child's own position
  // inside it. The sub-window is moved after opening so that the saved values differ from the
  // stored ones.
  sub->setGeometry(60, 70, 300, 220);
  QPointer<QMdiSubWindow> guard(sub);
  child->accept();  // a window that closes itself takes its sub-window along
  EXPECT_EQ(placement("BrowseCategories"), "60,70,300,220");
  QTest::qWait(0);
  // Deferred deletes are not handled by ordinary event processing at this level, so they are sent
  // explicitly. Only then does the guard become null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(WindowFrameworkTest, AWindowStoredOffTheScreenComesBackWholeOntoIt) {
  // The frame is open, as always when other windows open: its frame tells how
  // large the frames of the others will be before they have their own.
  QWidget frame;
  frame.setGeometry(100, 100, 200, 150);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The width of the window frame on each side, in the order QMargins takes: left, top, right,
  // bottom. All four can be 0 on a platform without window decorations.
  const QMargins m(frame.geometry().left() - frame.frameGeometry().left(),
                   frame.geometry().top() - frame.frameGeometry().top(),
                   frame.frameGeometry().right() - frame.geometry().right(),
                   frame.frameGeometry().bottom() - frame.geometry().bottom());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize client(320, 240);
  const QSize outer = client.grownBy(m);
  struct Case {
    QPoint stored;
    QSize size;
    // Corner and size are measured differently: pos() includes the frame, size() does not.
    QPoint corner;  // of the frame, as shown and saved
    QSize shown;    // inside the frame
  };
  // The furthest corner at which the whole frame still fits. QRect::right() is the last pixel
  // inside, hence the + 1: on a screen from 0 to 1919 with a frame 330 wide, 1919 - 330 + 1 =
  // 1590, and 1590 + 330 - 1 = 1919 again.
  const QPoint lastCorner(screen.right() - outer.width() + 1, screen.bottom() - outer.height() + 1);
  for (const Case& c : {
           // A window is moved only as far as needed: past the bottom right it goes to the last
           // corner, past the top left to the first, and one that sticks out on the right alone
           // keeps its y of 20. One larger than the screen is also shrunk, by the frame as well,
           // so that the frame fits.
           Case{{40, 50}, client, {40, 50}, client},  // on the screen: kept
           Case{screen.bottomRight() + QPoint(4000, 3000), client, lastCorner, client},
           Case{{-5000, -300}, client, screen.topLeft(), client},
           Case{{screen.right() - 100, 20}, client, {lastCorner.x(), 20}, client},
           Case{{10, 10},
                screen.size() + QSize(500, 400),
                screen.topLeft(),
                screen.size().shrunkBy(m)},  // larger than the screen
       }) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.stored.x()).arg(c.stored.y()).toStdString());
    storePlacement("Setup", c.stored.x(), c.stored.y(), c.size.width(), c.size.height());
    ProcedureWindow w(*session, "Setup");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.pos(), c.corner);
    EXPECT_EQ(w.size(), c.shown);
    EXPECT_TRUE(screen.contains(w.frameGeometry()));
    w.close();
    // What was saved is where the window was shown.
    EXPECT_EQ(placement("Setup"), QStringLiteral("%1,%2,%3,%4")
                                      .arg(c.corner.x())
                                      .arg(c.corner.y())
                                      .arg(c.shown.width())
                                      .arg(c.shown.height())
                                      .toStdString());
  }
}

TEST_F(WindowFrameworkTest, MdiChildPlacementIsRelativeToTheAreaWhateverItIsScrolledTo) {
  auto openIn = [&](QMdiArea& area) {
    auto* child = new ProcedureWindow(*session, "BrowseCategories");
    QMdiSubWindow* sub = area.addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return sub;
  };
  // The area below is 500 by 400, while the sub-window reaches to 680 and 500, so both directions
  // need scrolling.
  storePlacement("BrowseCategories", 380, 300, 300, 200);  // beyond the area's view
  // Each pass restores what the previous one saved. An error by the scroll offset would show at
  // once and carry over into the next pass.
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    QMdiArea area;
    // QMdiArea has its scroll bars switched off by default, and without them there would be
    // nothing to scroll.
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.resize(500, 400);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QMdiSubWindow* sub = openIn(area);
    // Lets the area lay itself out, so that the maximum of each scroll bar is known before it is
    // used.
    QCoreApplication::processEvents();
    // Scrolled to see it, the sub-window moves on the screen but not in the area.
    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_GT(area.verticalScrollBar()->value(), 0);
    // Proves that the scrolling did move the sub-window. If scrolled down by 100, it is at y 200,
    // and the saved value must still be 300.
    EXPECT_LT(sub->y(), 300);
    sub->close();
    EXPECT_EQ(placement("BrowseCategories"), "380,300,300,200");
  }
}

TEST_F(WindowFrameworkTest, SecondClaimBringsTheFirstForward) {
  auto* first = new ProcedureWindow(*session, "BrowseCategories");
  first->setAttribute(Qt::WA_DeleteOnClose);
  ASSERT_TRUE(first->claimSingleInstance());
  first->show();
  // Minimised, so that the second claim has something visible to undo: it must restore the first
  // window, not merely report that it exists.
  first->showMinimized();
  ASSERT_TRUE(first->isMinimized());

  ProcedureWindow second(*session, "BrowseCategories");
  EXPECT_FALSE(second.claimSingleInstance());
  EXPECT_FALSE(first->isMinimized());
  EXPECT_EQ(session->openWindows.window("BrowseCategories"), first);

  first->close();
  // The name is free again once the first window is really deleted, so the pending delete is
  // delivered before the registry is asked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(session->openWindows.contains("BrowseCategories"));
  ProcedureWindow third(*session, "BrowseCategories");
  EXPECT_TRUE(third.claimSingleInstance());
}

TEST_F(WindowFrameworkTest, SingleInstanceInsideMdiActivatesTheSubWindow) {
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* first = new ProcedureWindow(*session, "BrowseCategories");
  ASSERT_TRUE(first->claimSingleInstance());
  QMdiSubWindow* firstSub = area.addSubWindow(first);
  firstSub->show();
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  other->show();
  // Another sub-window is made active and the first one minimised, so the failed claim has to
  // change both to pass.
  area.setActiveSubWindow(other);
  firstSub->showMinimized();

  ProcedureWindow second(*session, "BrowseCategories");
  EXPECT_FALSE(second.claimSingleInstance());
  EXPECT_EQ(area.activeSubWindow(), firstSub);
  EXPECT_FALSE(firstSub->isMinimized());
  EXPECT_EQ(area.subWindowList().size(), 2);
}

// A child window asked to close (its close box, Cancel) while a modal dialog of
// its own waits over it stays until the dialog is answered: deleting it would
// take the dialog and the code waiting for it along.
TEST_F(WindowFrameworkTest, AWindowStaysWhileAModalDialogWaitsOverIt) {
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  QPointer<ProcedureWindow> window = new ProcedureWindow(*session, "ImportMain");
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();

  auto* question = new QDialog(window);
  question->setModal(true);
  bool stayedForClose = false, stayedForReject = false;
  // exec() below blocks, so this runs inside the dialog's own event loop, while the dialog is
  // waiting. The results are kept in flags and checked after exec() has returned.
  QTimer::singleShot(0, question, [&] {
    sub->close();
    // Delivers any delete the close may have posted; otherwise a window about to vanish would
    // still look alive here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stayedForClose = !window.isNull() && sub->isVisible();
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stayedForReject = !window.isNull() && window->isVisible();
    // Ends exec(). Without it the test would not get past the dialog.
    question->reject();
  });
  question->exec();
  EXPECT_TRUE(stayedForClose);
  EXPECT_TRUE(stayedForReject);

  // Answered, the window closes as usual.
  sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// Opened by its procedure name, a window is not built at all while one is open.
TEST_F(WindowFrameworkTest, OpeningByNameBuildsNoSecondWindowWhileOneIsOpen) {
  int built = 0;
  // The window is passed as a function that builds it, so it can be left unbuilt. The counter
  // shows this: it stays at 1 after the refused call and reaches 2 only after the first window is
  // gone.
  auto make = [&] {
    ++built;
    return new ProcedureWindow(*session, "BrowseBRENVOLT");
  };
  ProcedureWindow* first = openSingleInstance(*session, "BrowseBRENVOLT", make, nullptr);
  ASSERT_TRUE(first);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
  first->showMinimized();

  EXPECT_EQ(openSingleInstance(*session, "BrowseBRENVOLT", make, nullptr), nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(first->isMinimized());
  EXPECT_EQ(session->openWindows.window("BrowseBRENVOLT"), first);

  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ProcedureWindow* next = openSingleInstance(*session, "BrowseBRENVOLT", make, nullptr);
  ASSERT_TRUE(next);
  EXPECT_EQ(built, 2);
  next->close();
}

TEST_F(WindowFrameworkTest, RequiredFieldCheckStopsAtTheFirstEnabledEmptyControl) {
  messages.expect(QStringLiteral("Missing Information"));
  ProcedureWindow w(*session, "UpdateCategories");
  auto* tabs = new QTabWidget(&w);
  auto* general = new QWidget;
  auto* more = new QWidget;
  tabs->addTab(general, "General");
  tabs->addTab(more, "More");
  // The three controls cover the cases in turn: a disabled one is passed over although empty, a
  // filled one passes, and one holding only spaces counts as empty.
  auto* disabled = new QLineEdit(general);
  disabled->setEnabled(false);
  auto* filled = new QComboBox(general);
  filled->setEditable(true);
  filled->setEditText("News");
  auto* empty = new QLineEdit(more);
  empty->setText("   ");
  w.show();

  EXPECT_FALSE(
      w.checkRequired({{disabled, "&Location"}, {filled, "&Category"}, {empty, "&Description"}}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastTitle(), "Missing Information");
  // The message uses the control's label without the ampersand that marks its access key.
  EXPECT_EQ(messages.lastText(), "Description must be entered.");
  // The empty control lies on the second tab, which must be brought to the front before the user
  // can see where the focus is.
  EXPECT_EQ(tabs->currentWidget(), more);
  // A platform may not make the test window active, and then no widget has the application's
  // focus. The window's own focusWidget() still names the control that would get it.
  EXPECT_TRUE(empty->hasFocus() || QApplication::focusWidget() == empty ||
              w.focusWidget() == empty);

  empty->setText("ok");
  EXPECT_TRUE(w.checkRequired({{disabled, "&Location"}, {empty, "&Description"}}));
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(TabHighlighterTest, UnselectedLabelsAreGreyAndFollowTheSelection) {
  QTabWidget tabs;
  for (const char* name : {"Location", "Description", "Category"}) tabs.addTab(new QWidget, name);
  installTabHighlighter(&tabs);
  auto colours = [&] {
    QStringList c;
    for (int i = 0; i < tabs.count(); ++i) {
      const QColor colour = tabs.tabBar()->tabTextColor(i);
      // An invalid colour means that none was set for the tab, so it is drawn in the usual text
      // colour.
      c << (colour.isValid() ? colour.name() : QStringLiteral("normal"));
    }
    return c.join(u' ').toStdString();
  };
  EXPECT_EQ(colours(), "normal #a3a3a3 #a3a3a3");
  tabs.setCurrentIndex(2);
  EXPECT_EQ(colours(), "#a3a3a3 #a3a3a3 normal");
}

class SingleKeyLocatorTest : public ::testing::Test {
 protected:
  SingleKeyLocatorTest() {
    // Out of alphabetical order on purpose, with pairs sharing a first letter, so that the first
    // match in row order can be told from the first by name. Column 0 holds the row number as
    // text, from "0" for zeta to "6" for Bravo.
    const QStringList names{"zeta", "Alpha", "beta", "Émile", "Anna", "émeute", "Bravo"};
    for (const QString& n : names)
      model.appendRow({new QStandardItem(QString::number(model.rowCount())), new QStandardItem(n)});
    view.setModel(&model);
    installSingleKeyLocator(&view, 1);
    view.show();
    view.setFocus();
  }
  // Types one character as the keyboard would deliver it (also non-ASCII ones).
  void type(const QString& text) {
    // The key code says nothing about the character, so the locator has to go by the event's text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &press);
  }
  QString current() const { return view.currentIndex().siblingAtColumn(1).data().toString(); }
  QStandardItemModel model;
  QTableView view;
};

TEST_F(SingleKeyLocatorTest, TypedCharacterFindsTheFirstMatchingRowIgnoringCase) {
  struct Case {
    QString typed;
    QString expected;
  };
  // "a" stops at Alpha in row 1, before Anna in row 4; "B" at beta in row 2, before Bravo in row
  // 6. Both forms of the accented letter find Émile in row 3, ahead of émeute.
  const std::vector<Case> cases{
      {"a", "Alpha"}, {"B", "beta"}, {"é", "Émile"}, {"É", "Émile"}, {"Z", "zeta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    installSingleKeyLocator(&view, 1);  // installed again: a new text, as after a pause
    type(c.typed);
    EXPECT_EQ(current(), c.expected);
  }
  // Characters typed in a row extend the text: "an" passes "Alpha" by.
  installSingleKeyLocator(&view, 1);
  type("a");
  type("n");
  EXPECT_EQ(current(), "Anna");
}

TEST_F(SingleKeyLocatorTest, FollowsTheViewOrderAndStaysPutWithoutAMatch) {
  // Sorted downwards, Anna comes before Alpha, so the same "a" now finds another row than in the
  // unsorted list.
  model.sort(1, Qt::DescendingOrder);
  type("a");
  EXPECT_EQ(current(), "Anna");
  // No name starts with "q" or with "aq", so the current row does not change.
  type("q");
  EXPECT_EQ(current(), "Anna");
  installSingleKeyLocator(&view, 0);  // the locator now searches the first column
  type("3");
  EXPECT_EQ(view.currentIndex().data().toString(), "3");
}

}  // namespace
}  // namespace bv
