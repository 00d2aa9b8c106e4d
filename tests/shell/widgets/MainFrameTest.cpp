/*
 * Drives the main frame through its menus, toolbar, status bar and child windows, and compares
 * what a user would see with literal texts. Tests build their frame with makeFrame() over the
 * fixture's session, and the fixture's clock, program starter, URL opener and message answers
 * stand in for the desktop, so a test sets them before the action that reads them. A fresh frame
 * has its menu items but no commands behind them; tests that open real windows call
 * installFrameCommands first. The splash tests share one set-up and judge nearly every way of
 * closing by the browser window that follows it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "FrameFixture.h"
#include "app/FrameCommands.h"
#include "data/DayDate.h"
#include "locations/widgets/LocationBrowser.h"
#include "shell/widgets/AboutBox.h"
#include "shell/widgets/HelpWindow.h"
#include "shell/widgets/Splash.h"
#include "transfer/widgets/ExportDialog.h"
#include "ui/ProcedureWindow.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

using test::FrameFixture;

// Joining to one std::string lets a failed EXPECT_EQ print a line by line difference instead of a
// list of bytes. An empty list gives "", which the help test compares with to say that nothing is
// missing.
std::string lines(const QStringList& list) {
  return list.join(u'\n').toStdString();
}

// The menu tree as text: one item a line, indented by its depth, with its tip.
void describe(const QList<QAction*>& actions, int depth, QStringList& out) {
  // The items come in menu order, so the expected texts fix the order as well as the wording.
  for (QAction* a : actions) {
    const QString indent(depth * 2, u' ');
    if (a->isSeparator()) {
      // A separator is one dash at the depth of its neighbours; it has no text or tip worth
      // listing.
      out << indent + "-";
      continue;
    }
    QString line = indent + a->text();
    if (!a->statusTip().isEmpty()) line += " | " + a->statusTip();
    out << line;
    // A submenu's items follow their parent directly, one level deeper: "Print by Rating" lies
    // under Locations under &Reports, so it is at depth 2 and gets four spaces.
    if (a->menu()) describe(a->menu()->actions(), depth + 1, out);
  }
}

// subWindowList() gives the windows in the order they were created by default, so expectations
// such as "Browse Locations\nExport" depend on the order of opening and not on which window is
// active.
QStringList subWindowTitles(QMdiArea* area) {
  QStringList titles;
  for (QMdiSubWindow* sub : area->subWindowList()) titles << sub->windowTitle();
  return titles;
}

// Adds the look-up of a menu item by its path, so that the tests name items as the menu shows
// them.
class MainFrameTest : public FrameFixture {
 protected:
  // Walks down one menu level for each part of the path. Parts must equal the item text exactly,
  // mnemonic '&' included, and '/' separates them, so a text holding '/' cannot be looked up.
  // Gives nullptr when a part is not found; a caller that dereferences the result at once
  // therefore crashes on a renamed item.
  QAction* item(MainFrame& frame, const QString& path) {
    // "&File/E&xit"
    QList<QAction*> actions = frame.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& part : path.split(u'/')) {
      // Cleared for each part, so a miss on a deeper level gives nullptr and not the parent found
      // before.
      found = nullptr;
      for (QAction* a : actions)
        if (a->text() == part) found = a;
      if (!found) return nullptr;
      // Goes down only after a match. When the last part is itself a menu, its own action is
      // returned, which is how the Window menu is reached from "&Window".
      if (found->menu()) actions = found->menu()->actions();
    }
    return found;
  }
};

// No commands are installed here: the items, texts and tips belong to the frame itself. The Window
// menu is read before its aboutToShow signal, so it lists just its three fixed commands.
TEST_F(MainFrameTest, MenuTreeHasEveryItemWithItsMnemonicAndTip) {
  auto frame = makeFrame();
  EXPECT_EQ(frame->windowTitle(), "Brenvolt 2000");
  QStringList tree;
  describe(frame->menuBar()->actions(), 0, tree);
  EXPECT_EQ(lines(tree), lines({
                             "&File",
                             "  &Backup and Restore | Backup and restore data",
                             "  -",
                             "  &Import",
                             "  &Export | Export to HTML or  ASCII",
                             "  &Import from Brenvolt 1.x | Import from Brenvolt 1.x database "
                             "in another directory",
                             "  -",
                             "  &Print Setup ... | Setup printer",
                             "  -",
                             "  E&xit | Exit this application",
                             "&Browse",
                             "  &Locations | Browse URL (Internet locations)",
                             "  &Categories | Browse Categories",
                             "&Reports | Report data",
                             "  Locations",
                             "    Report &Wizard",
                             "    -",
                             "    Print by Description | Print ordered by Description",
                             "    Print by Location | Print ordered by Location key",
                             "    Print by Category | Print ordered by Category key",
                             "    Print by Rating | Print ordered by Rating key",
                             "    Print by Keyword | Print ordered by Keyword key",
                             "  Categories | Print ordered by Category key",
                             "&Tools",
                             "  &Options | Options",
                             "  -",
                             "  Get URL from Browser",
                             "  &Clipboard Monitor | Monitor clipboard for URLs...",
                             "  -",
                             "  &Validate All Links",
                             "  Validate &Internet Explorer Links",
                             "&Window | Create and Arrange windows",
                             "  T&ile | Make all open windows visible",
                             "  &Cascade | Stack all open windows",
                             "  &Arrange Icons | Align all window icons",
                             "&Help | Windows Help",
                             "  &Contents | View the contents of the help file",
                             "  &Index",
                             "  -",
                             "  &Brenvolt Home Page",
                             "  E-Mail for &Support",
                             "  -",
                             "  &About | About This Program",
                         }));
}

TEST_F(MainFrameTest, ToolbarButtonsCarryTheirTipsAndRunTheirMenuItems) {
  auto frame = makeFrame();
  QToolBar* bar = frame->findChild<QToolBar*>("Toolbar");
  ASSERT_TRUE(bar);
  QStringList buttons;
  // Separators have no tip to compare and are written as a dash, as in the menu tree.
  for (QAction* a : bar->actions()) buttons << (a->isSeparator() ? "-" : a->toolTip());
  EXPECT_EQ(lines(buttons),
            lines({"Browse list of locations", "Start clipboard monitor (add many URLs quickly)",
                   "Test all URLs", "-", "Cut", "Copy", "Paste", "-", "Print list of locations"}));

  struct Case {
    const char* button;
    const char* procedure;
  };
  for (const Case& c : {Case{"tool:MonitorClipboard", "MonitorClipboard"},
                        Case{"tool:ValidateAllLinks", "ValidateAllLinks"},
                        Case{"tool:LocationReportWizard", "LocationReportWizard"}}) {
    SCOPED_TRACE(c.button);
    QAction* button = frame->findChild<QAction*>(c.button);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled()) << "no command yet";
    // The command keeps a reference to this counter, which ends with the loop pass. That holds
    // because each case sets and triggers a different procedure; a command left from an earlier
    // pass must not be run again.
    int runs = 0;
    frame->setCommand(c.procedure, [&runs] { ++runs; });
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    // One run through the button and one through the command's action: a count of 2 shows that
    // both reach the same function and that neither runs it twice.
    frame->commandAction(c.procedure)->trigger();
    EXPECT_EQ(runs, 2);
  }
}

TEST_F(MainFrameTest, GlobeButtonAndBrowseLocationsOpenTheSameWindow) {
  auto frame = makeFrame();
  installFrameCommands(*frame);
  frame->show();
  frame->findChild<QAction*>("tool:BrowseBRENVOLT")->trigger();
  ASSERT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Locations");
  QMdiSubWindow* first = frame->mdiArea()->subWindowList().first();
  // Minimised on purpose: the second command then has to restore the window as well as bring it to
  // the front, and both are checked below.
  first->showMinimized();

  item(*frame, "&Browse/&Locations")->trigger();
  EXPECT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Locations");
  // The same pointer as before, so the first window was reused and not closed and replaced by one
  // with an equal title.
  EXPECT_EQ(frame->mdiArea()->activeSubWindow(), first);
  EXPECT_FALSE(first->isMinimized());
}

TEST_F(MainFrameTest, BrowseCategoriesOpensOnceAsAChildWindow) {
  auto frame = makeFrame();
  installFrameCommands(*frame);
  frame->show();
  QAction* categories = item(*frame, "&Browse/&Categories");
  // Checked before use, because item() gives nullptr for a path that does not match and triggering
  // a disabled action does nothing.
  ASSERT_TRUE(categories && categories->isEnabled());
  categories->trigger();
  // The second trigger must find the window already open; a second window would add a second title
  // line below.
  categories->trigger();
  EXPECT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Categories");
}

// The export dialog opens from the File menu over the open browser, and the
// program goes on: the session's pieces are each found as what they are.
TEST_F(MainFrameTest, ExportOpensBesideTheOpenBrowserAndTheProgramGoesOn) {
  auto frame = makeFrame();
  installFrameCommands(*frame);
  frame->show();
  item(*frame, "&Browse/&Locations")->trigger();
  ASSERT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Locations");
  QAction* exportItem = item(*frame, "&File/&Export");
  ASSERT_TRUE(exportItem && exportItem->isEnabled());

  exportItem->trigger();
  EXPECT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Locations\nExport");
  // Windows are looked up by procedure name. The cast gives nullptr both for a missing window and
  // for one of another class, so the assertion covers the two at once.
  auto* dialog = qobject_cast<ExportDialog*>(session->openWindows.window("Export"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), dialog);
  EXPECT_TRUE(qobject_cast<LocationBrowser*>(session->openWindows.window("BrowseBRENVOLT")));
  EXPECT_TRUE(dialog->fileCombo()->isEnabled());

  // Both commands again: each open window comes forward, no second one opens.
  item(*frame, "&Browse/&Locations")->trigger();
  // The browser came forward in the line above, so the export dialog can be the active window
  // afterwards only if this command raised it.
  exportItem->trigger();
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), dialog);

  // Closed and opened again, the dialog starts from the choices it held.
  dialog->typeButton(3)->setChecked(true);
  // The target lies in the fixture's own folder, so the export leaves nothing outside it.
  dialog->fileCombo()->setEditText(folder.filePath("list.txt"));
  // The answer has to be in place before exportNow(), which puts the question while it runs.
  messages.answer(Button::No);  // "Export Complete": no need to open the file
  dialog->exportNow();
  EXPECT_EQ(messages.lastTitle(), "Export Complete");
  frame->mdiArea()->activeSubWindow()->close();
  // A deletion asked for with deleteLater() waits for the event loop, and none runs between these
  // lines. Delivering the DeferredDelete events by hand carries out whatever closing has put off,
  // before the check that the entry is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(session->openWindows.contains("Export"));
  exportItem->trigger();
  auto* again = qobject_cast<ExportDialog*>(session->openWindows.window("Export"));
  ASSERT_TRUE(again);
  // The choice made in the closed dialog has to show up twice: in the new dialog and in the
  // session's exportSettings, which outlives both dialogs.
  EXPECT_EQ(again->settings().type, "ASCII");
  EXPECT_EQ(session->exportSettings.type, "ASCII");
  EXPECT_EQ(lines(subWindowTitles(frame->mdiArea())), "Browse Locations\nExport");
}

TEST_F(MainFrameTest, ItemsWithoutACommandStayDisabledUntilOneIsGiven) {
  auto frame = makeFrame();
  for (const char* procedure :
       {"ImportMain", "Export", "ImportBRENVOLT", "BrowseBRENVOLT", "BrowseCategories",
        "LocationReportWizard", "PrintURL:K_Description", "PrintURL:K_Location",
        "PrintURL:K_Category", "PrintURL:K_Rating", "PrintURL:K_Keyword", "PrintCAT:K_Category",
        "Wizard:NewURL", "MonitorClipboard", "ValidateAllLinks", "ValidateIELinks"}) {
    // The list names all 16 commands, the same number the next test expects from commandNames(); a
    // new menu command needs both changed.
    SCOPED_TRACE(procedure);
    ASSERT_TRUE(frame->commandAction(procedure));
    EXPECT_FALSE(frame->commandAction(procedure)->isEnabled());
  }
  // A procedure name may be given with '_' for its ':'.
  QStringList run;
  // Besides the '_' form, the next line leaves the ':' out altogether, and WizardNewURL still has
  // to reach the item of Wizard:NewURL.
  frame->setCommand("PrintURL_K_Rating", [&run] { run << "rating"; });
  frame->setCommand("WizardNewURL", [&run] { run << "wizard"; });
  item(*frame, "&Reports/Locations/Print by Rating")->trigger();
  item(*frame, "&Tools/Get URL from Browser")->trigger();
  EXPECT_EQ(lines(run), "rating\nwizard");
  // A sibling that differs only after the ':' stays disabled, so the match is on the whole name
  // and not on the part before it.
  EXPECT_FALSE(frame->commandAction("PrintURL:K_Keyword")->isEnabled());
}

// Every menu command can be given by its procedure name; a misspelt one is
// refused at once instead of leaving an item disabled.
TEST_F(MainFrameTest, EveryMenuCommandNameIsKnownAndAMisspeltOneIsRefused) {
  auto frame = makeFrame();
  const QStringList names = frame->commandNames();
  // A fixed count, because the loop below would pass just as well over a list that had lost a
  // name, or over an empty one.
  EXPECT_EQ(names.size(), 16);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    int runs = 0;
    frame->setCommand(name, [&runs] { ++runs; });
    EXPECT_TRUE(frame->commandAction(name)->isEnabled());
    // startProcedure() is the way to run a command by name without its menu item. It reports true
    // for a known command and runs it once, as the count shows.
    EXPECT_TRUE(frame->startProcedure(name));
    EXPECT_EQ(runs, 1);
  }
  // The name is one letter off a real one. The refusal is an exception, so a typing error in the
  // code that installs commands shows at once.
  EXPECT_THROW(frame->setCommand("BrowseCategorys", [] {}), UnknownName);
}

TEST_F(MainFrameTest, StatusZonesFollowTheClockAcrossMidnight) {
  auto frame = makeFrame();
  // Filled at once, before the first timer event.
  EXPECT_EQ(frame->dayAndDateZone(), "Wednesday, August 18, 1999");
  // The fixture's clock stands at 23:59:58; the zone drops the seconds and writes twelve-hour
  // time, giving 11:59PM.
  EXPECT_EQ(frame->timeZone(), "11:59PM");
  EXPECT_EQ(frame->statusTimer()->interval(), 1000);
  EXPECT_TRUE(frame->statusTimer()->isActive());

  // Only the fixture's clock jumps; the frame's timer still runs in real time. The zones therefore
  // keep the old day until the next tick reads the new time.
  clock.time = QDateTime(QDate(1999, 8, 19), QTime(0, 0, 1));
  EXPECT_EQ(frame->dayAndDateZone(), "Wednesday, August 18, 1999") << "changes only on the timer";
  // qWaitFor() runs the event loop, without which the timer could not fire. The limit of 3000 ms
  // leaves room for more than one tick of the 1000 ms timer. Midnight has to read 12:00AM and not
  // 0:00AM.
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->timeZone() == "12:00AM"; }, 3000));
  EXPECT_EQ(frame->dayAndDateZone(), "Thursday, August 19, 1999");

  clock.time = QDateTime(QDate(2000, 2, 29), QTime(13, 5));
  // Refreshes directly, without waiting for a tick. The date is a leap day, and 13:05 becomes
  // 1:05PM with no leading zero.
  frame->refreshStatus();
  EXPECT_EQ(frame->dayAndDateZone(), "Tuesday, February 29, 2000");
  EXPECT_EQ(frame->timeZone(), "1:05PM");
}

TEST_F(MainFrameTest, WindowMenuListsTheOpenWindowsBeforeItsCommands) {
  auto frame = makeFrame();
  installFrameCommands(*frame);
  frame->show();
  frame->startProcedure("BrowseBRENVOLT");
  QMenu* window = item(*frame, "&Window")->menu();
  // The list of open windows is brought up to date when the menu is about to show. Emitting the
  // signal by hand does that without opening a popup, which would wait for input.
  emit window->aboutToShow();
  QStringList tree;
  describe(window->actions(), 0, tree);
  EXPECT_EQ(lines(tree), lines({"&1 Browse Locations", "-", "T&ile | Make all open windows visible",
                                "&Cascade | Stack all open windows",
                                "&Arrange Icons | Align all window icons"}));
  frame->mdiArea()->closeAllSubWindows();
  emit window->aboutToShow();
  // Three is the number of fixed commands alone: with no window open the separator has to go as
  // well as the window entries.
  EXPECT_EQ(window->actions().size(), 3);
}

// Checks which setting wins: the environment variable first, then the INI entry, then the built-in
// deja-dup. An empty value counts as not set, as the first two cases show. The recorded start is
// compared as a whole, so an added argument would show.
TEST_F(MainFrameTest, BackupStartsTheConfiguredProgramWithoutArguments) {
  struct Case {
    const char* environment;
    const char* ini;
    const char* started;
  };
  for (const Case& c : {Case{"", "", "deja-dup"}, Case{"", "timeshift-gtk", "timeshift-gtk"},
                        Case{"/opt/bk/run", "timeshift-gtk", "/opt/bk/run"}}) {
    SCOPED_TRACE(c.started);
    // Set before the frame is made and the item triggered. The variable belongs to the whole test
    // process, so it is removed after the loop to keep it from later tests.
    qputenv("BRENVOLT_BACKUP_PROGRAM", c.environment);
    program->brenvoltIni().setValue("Settings", "BackupProgram", c.ini);
    // The starter collects its starts, so the earlier pass has to be cleared or its program would
    // be listed again.
    starter.started.clear();
    auto frame = makeFrame();
    item(*frame, "&File/&Backup and Restore")->trigger();
    EXPECT_EQ(lines(starter.started), c.started);
  }
  qunsetenv("BRENVOLT_BACKUP_PROGRAM");
}

// The program's own backup window opens only when the configured program cannot be started.
TEST_F(MainFrameTest, BackupOpensTheOwnWindowWhenTheProgramIsNotInstalled) {
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    // Tells the fixture's starter whether starting a program succeeds; the program itself is never
    // run.
    starter.starts = installed;
    auto frame = makeFrame();
    int opened = 0;
    frame->setOwnBackup([&opened] { ++opened; });
    item(*frame, "&File/&Backup and Restore")->trigger();
    // Both directions matter: a failed start opens the own window once, and a successful one must
    // not open it on top of the started program.
    EXPECT_EQ(opened, installed ? 0 : 1);
  }
}

TEST_F(MainFrameTest, HomePageAndSupportGoToTheDesktopHandler) {
  auto frame = makeFrame();
  item(*frame, "&Help/&Brenvolt Home Page")->trigger();
  item(*frame, "&Help/E-Mail for &Support")->trigger();
  // An assertion and not an expectation, since the next lines index both entries. Only the schemes
  // are compared, so the addresses can change without touching this test.
  ASSERT_EQ(urls.opened.size(), 2);
  EXPECT_TRUE(urls.opened[0].startsWith("https://"));
  EXPECT_TRUE(urls.opened[1].startsWith("mailto:"));
}

TEST_F(MainFrameTest, AboutShowsVersionAndBuildOnce) {
  auto frame = makeFrame();
  frame->show();
  item(*frame, "&Help/&About")->trigger();
  // Triggered twice: the second time the box already up has to be used again, which the count of
  // one below checks.
  item(*frame, "&Help/&About")->trigger();
  const auto boxes = frame->findChildren<AboutBox*>();
  ASSERT_EQ(boxes.size(), 1);
  AboutBox* box = boxes.first();
  EXPECT_EQ(box->windowTitle(), "About");
  EXPECT_EQ(box->findChild<QLabel*>("versionLine")->text(), "Version 2.0");
  // The expected date goes through formatDate() too, so this line checks the build number and the
  // day but not how the picture "@d17" is written out.
  EXPECT_EQ(box->findChild<QLabel*>("buildLine")->text(),
            "Build 4 of " + formatDate(72552, "@d17"));
  EXPECT_EQ(box->findChild<QPushButton*>("close")->text(), "Cl&ose");

  box->findChild<QPushButton*>("help")->click();
  // Looked up under the frame, although it was opened from a button in the About box: the help
  // window has to belong to the frame.
  auto* help = frame->findChild<HelpWindow*>();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->tabs()->currentIndex(), 1) << "the help opens at its index";
  EXPECT_GT(help->index()->count(), 10);
  EXPECT_TRUE(help->browser()->toPlainText().contains("Brenvolt 2000"));
}

TEST_F(MainFrameTest, HelpContentsLeadToPagesThatExist) {
  auto frame = makeFrame();
  HelpWindow* help = HelpWindow::showHelp(*session, HelpWindow::Contents, frame.get());
  EXPECT_EQ(help->tabs()->currentIndex(), 0);
  // Without at least one entry the loop over the contents would check nothing and still pass.
  ASSERT_GT(help->contents()->topLevelItemCount(), 0);
  // Bad entries are collected and compared once at the end, so a single run names all of them.
  QStringList missing;
  // Shows a topic and then reads the browser back. A topic written as page#part gives the anchor
  // "part", which must occur as a name in the page; without '#' the anchor is empty and the page
  // only has to hold some text.
  auto check = [&](const QString& title, const QString& topic) {
    // Has to come before the browser is read, or the check would judge the page of the previous
    // entry.
    help->showTopic(topic);
    const QString anchor = topic.section(u'#', 1);
    const QString html = help->browser()->toHtml();
    if (help->browser()->toPlainText().trimmed().isEmpty() ||
        (!anchor.isEmpty() && !html.contains("name=\"" + anchor + "\"")))
      missing << title + " " + topic;
  };
  // The iterator visits the entries on every level of the tree, not just the top ones. Each
  // carries its topic under Qt::UserRole, as the index entries do.
  for (QTreeWidgetItemIterator it(help->contents()); *it; ++it)
    check((*it)->text(0), (*it)->data(0, Qt::UserRole).toString());
  for (int i = 0; i < help->index()->count(); ++i)
    check(help->index()->item(i)->text(), help->index()->item(i)->data(Qt::UserRole).toString());
  EXPECT_EQ(lines(missing), "");
}

TEST_F(MainFrameTest, PlacementOfMainIsSavedOnNormalCloseAndKeptWhenMinimised) {
  struct Case {
    Qt::WindowState state;
    const char* expected;
  };
  for (const Case& c :
       {Case{Qt::WindowNoState, "120,90,700,500"}, Case{Qt::WindowMinimized, "1,2,640,480"},
        Case{Qt::WindowMaximized, "1,2,640,480"}}) {
    SCOPED_TRACE(c.expected);
    IniFile& ini = program->positionIni();
    // Written anew for each state, because the first pass overwrites these values on closing. If
    // 1,2,640,480 is still there after the close, nothing was saved.
    ini.setValue("Main", "XPos", "1");
    ini.setValue("Main", "YPos", "2");
    ini.setValue("Main", "Width", "640");
    ini.setValue("Main", "Height", "480");
    auto frame = makeFrame();
    frame->show();
    frame->move(120, 90);
    frame->resize(700, 500);
    // The frame has its normal place and size before the state changes, so a save made in spite of
    // the state would show as other numbers than the stored ones.
    frame->setWindowState(c.state);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(QStringList({ini.value("Main", "XPos"), ini.value("Main", "YPos"),
                           ini.value("Main", "Width"), ini.value("Main", "Height")})
                  .join(u',')
                  .toStdString(),
              c.expected);
  }
}

TEST_F(MainFrameTest, AChildWindowOpensWhereTheFrameShowsIt) {
  // Placements saved in a larger frame, or none; the child is always seen.
  for (const char* saved : {"2000,1500", "-300,-200", "40,30", ""}) {
    SCOPED_TRACE(saved);
    IniFile& ini = program->positionIni();
    // The last case has no placement at all, so the one written by the pass before it must not
    // remain.
    ini.removeSection("Child");
    if (*saved) {
      // With a size of 500 by 300 in a frame of 900 by 700, 2000,1500 lies wholly outside,
      // -300,-200 leaves only the lower right part in view, and 40,30 fits.
      const QStringList xy = QString::fromLatin1(saved).split(u',');
      ini.setValue("Child", "XPos", xy[0]);
      ini.setValue("Child", "YPos", xy[1]);
      ini.setValue("Child", "Width", "500");
      ini.setValue("Child", "Height", "300");
    }
    auto frame = makeFrame();
    frame->resize(900, 700);
    frame->show();
    auto* child = new ProcedureWindow(*session, "Child");
    child->resize(500, 300);
    QMdiSubWindow* sub = frame->addChildWindow(child);
    // The whole window, border included, has to lie within the viewport; a corner in view is not
    // enough.
    EXPECT_TRUE(frame->mdiArea()->viewport()->rect().contains(sub->geometry()))
        << sub->x() << "," << sub->y();
    if (QString::fromLatin1(saved) == "40,30") {
      EXPECT_EQ(sub->pos(), QPoint(40, 30));  // a placement that fits is kept
    }
  }
}

TEST_F(MainFrameTest, EndOfSessionSavesAndAsksNothing) {
  auto frame = makeFrame();
  frame->show();
  // The frame stays open throughout, so the position file found below comes from this call and not
  // from closing the window.
  frame->commitSessionData();
  EXPECT_TRUE(QFile::exists(folder.filePath("POSITION.INI")));
}

// Each way of closing the splash leads to the locations browser.
class SplashTest : public FrameFixture {
 protected:
  // Commands are installed before the splash starts. A failed assertion here keeps the test body
  // from running, so the tests can use the splash without asking again. Waiting until it is
  // exposed makes sure that clicks and focus changes meet a window that is really on screen, and
  // the empty title list shows that the browser has not opened early.
  void SetUp() override {
    frame = makeFrame();
    installFrameCommands(*frame);
    frame->show();
    frame->startSplash();
    splash = frame->splash();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_TRUE(subWindowTitles(frame->mdiArea()).isEmpty());
  }
  // Runs the event loop for up to 2000 ms until the browser is the only child window. The whole
  // list is compared, so any further window makes it fail.
  bool browserOpened() {
    return QTest::qWaitFor(
        [&] { return subWindowTitles(frame->mdiArea()) == QStringList{"Browse Locations"}; }, 2000);
  }
  // As a member of the derived class the frame is destroyed before the fixture's session, to which
  // it was given a reference.
  std::unique_ptr<MainFrame> frame;
  // Turns null by itself when the splash is deleted, so isNull() below means that the splash is
  // gone and not merely hidden.
  QPointer<Splash> splash;
};

TEST_F(SplashTest, ShowsTheVersionAndClosesAfterThreeSeconds) {
  EXPECT_EQ(splash->findChild<QLabel*>("versionLine")->text(), "Version 2.0");
  // The real delay is checked before the timer is shortened; after that the test no longer depends
  // on it.
  EXPECT_EQ(splash->timer()->interval(), 3000);
  EXPECT_TRUE(splash->timer()->isActive());
  splash->timer()->setInterval(1);  // the same timer, without the wait
  splash->timer()->start();
  EXPECT_TRUE(browserOpened());
  EXPECT_TRUE(splash.isNull());
}

TEST_F(SplashTest, ClosesOnAMouseClick) {
  struct Click {
    Qt::MouseButton button;
    bool doubleClick;
  };
  for (const Click& c :
       {Click{Qt::LeftButton, false}, Click{Qt::RightButton, false}, Click{Qt::LeftButton, true}}) {
    // The trace number tells the cases apart: 10 for a left click, 20 for a right click, 11 for a
    // left double click.
    SCOPED_TRACE(int(c.button) * 10 + c.doubleClick);
    // The first pass uses the splash from SetUp; later passes find it gone and start another. The
    // browser of the pass before is closed first, or browserOpened() would be satisfied by the old
    // window.
    if (!splash) {
      frame->mdiArea()->closeAllSubWindows();
      frame->startSplash();
      splash = frame->splash();
    }
    if (c.doubleClick)
      QTest::mouseDClick(splash, c.button);
    else
      QTest::mouseClick(splash, c.button);
    EXPECT_TRUE(browserOpened());
    EXPECT_TRUE(splash.isNull());
  }
}

TEST_F(SplashTest, ClosesWhenItLosesTheFocus) {
  splash->activateWindow();
  // The splash can lose the focus only once it has it, so the test waits for that before it
  // activates another window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return splash->isActiveWindow(); }, 1000));
  QWidget other;
  other.show();
  other.activateWindow();
  // The change of activation arrives through the event loop, which runs inside this wait.
  EXPECT_TRUE(browserOpened());
  EXPECT_TRUE(splash.isNull());
}

TEST_F(SplashTest, ClosesOnTheFirstCommandGivenInTheFrame) {
  int runs = 0;
  // Replaces the installed command with a counter. The real one would open Browse Categories, and
  // browserOpened() accepts no window beside Browse Locations.
  frame->setCommand("BrowseCategories", [&runs] { ++runs; });
  frame->commandAction("BrowseCategories")->trigger();
  // The command that closes the splash is not swallowed by it: it still runs, and just once.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(browserOpened());
  EXPECT_TRUE(splash.isNull());
}

// E&xit closes the splash as the first command; the frame is gone by then.
TEST_F(SplashTest, ExitWhileItIsUpOpensNoBrowser) {
  // Searched by hand in the first menu, since item() belongs to the other test class.
  QAction* exit = nullptr;
  for (QAction* a : frame->menuBar()->actions().first()->menu()->actions())
    if (a->text() == "E&xit") exit = a;
  ASSERT_TRUE(exit);
  exit->trigger();
  EXPECT_FALSE(frame->isVisible());
  // Gives events still waiting the time to run: a browser opened late, in answer to the closing
  // splash, would then show up in the list below.
  QTest::qWait(50);
  EXPECT_TRUE(splash.isNull());
  EXPECT_TRUE(subWindowTitles(frame->mdiArea()).isEmpty());
}

}  // namespace
}  // namespace bv
