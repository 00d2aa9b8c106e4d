#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

#include "FrameFixture.h"
#include "fakes/FakeGlobalHotKeys.h"
#include "shell/HotKeys.h"
#include "shell/widgets/HelpWindow.h"
#include "shell/widgets/TrayIcon.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {

using test::FakeGlobalHotKeys;

// A frame with its tray icon and hotkey, over a tray that is there or not as the test says.
class TrayIconTest : public test::FrameFixture {
 protected:
  void start(int noTray = 0) {
    program->options.noTray = noTray;
    frame = makeFrame();
    frame->startTrayAndHotKeys(hotKeys);
    tray = frame->trayIcon();
    ASSERT_TRUE(tray);
    tray->setTrayAvailableCheck([this] { return trayThere; });
    frame->applyTrayChoice();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  void minimise() {
    frame->showMinimized();
    QTest::qWait(20);  // the hiding waits for the frame to take its new state in
  }
  // The popup menu's item of that name, with its enabling brought up to date as on opening.
  QAction* item(const char* name) {
    QMenu* menu = tray->popupMenu();
    emit menu->aboutToShow();
    return menu->findChild<QAction*>(QLatin1String(name));
  }
  void pressWinU() {
    hotKeys.press(1);
    QTest::qWait(20);
  }
  bool restored() const { return frame->isVisible() && !frame->isMinimized(); }

  FakeGlobalHotKeys hotKeys;
  bool trayThere = true;
  std::unique_ptr<MainFrame> frame;
  TrayIcon* tray = nullptr;
};

TEST_F(TrayIconTest, TheIconAndItsPopupMenu) {
  start();
  EXPECT_EQ(tray->systemIcon()->toolTip(), "Brenvolt 2000");
  EXPECT_FALSE(tray->systemIcon()->icon().isNull());
  EXPECT_TRUE(tray->systemIcon()->isVisible());
  EXPECT_EQ(tray->iconNumber(), 105);
  QStringList items;
  for (QAction* a : tray->popupMenu()->actions())
    items << (a->isSeparator() ? "-" : a->objectName() + " " + a->text());
  EXPECT_EQ(items, (QStringList{"AddNewURL Add New URL...", "-", "Restore Restore", "-",
                                "Help Help", "-", "Exit E&xit"}));
  EXPECT_EQ(hotKeys.calls, QStringList{"register 1 8+85"});
}

TEST_F(TrayIconTest, WithATrayMinimisingHidesAndEachWayBack) {
  start();
  EXPECT_FALSE(item("Restore")->isEnabled());  // greyed while the frame is shown

  minimise();
  EXPECT_TRUE(frame->isHidden());
  EXPECT_TRUE(item("Restore")->isEnabled());
  emit tray->systemIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(restored());

  minimise();
  ASSERT_TRUE(frame->isHidden());
  emit tray->systemIcon()->activated(QSystemTrayIcon::Trigger);  // a single click does nothing
  EXPECT_TRUE(frame->isHidden());
  pressWinU();
  EXPECT_TRUE(restored());
  EXPECT_EQ(frame->lastHotKey(), "WinU");

  minimise();
  item("Restore")->trigger();
  EXPECT_TRUE(restored());

  // "Add New URL..." brings the frame back, then starts the wizard.
  bool wizard = false;
  frame->setCommand(procedure::WizardNewURL, [&] { wizard = restored(); });
  minimise();
  item("AddNewURL")->trigger();
  EXPECT_TRUE(wizard);
}

TEST_F(TrayIconTest, WithoutATrayMinimisingNeverHides) {
  trayThere = false;
  start();
  minimise();
  QTest::qWait(50);
  EXPECT_TRUE(frame->isMinimized());
  EXPECT_FALSE(frame->isHidden());
  pressWinU();
  EXPECT_TRUE(restored());

  // A tray that comes later takes the icon at the next minimise, and the frame hides only at
  // the one after, once the icon is in it.
  trayThere = true;
  minimise();
  EXPECT_FALSE(frame->isHidden());
  frame->showNormal();
  minimise();
  EXPECT_TRUE(frame->isHidden());

  // The tray goes away while the frame is shown: minimising keeps it on the desktop.
  tray->Restore();
  trayThere = false;
  minimise();
  EXPECT_FALSE(frame->isHidden());
}

TEST_F(TrayIconTest, TheChoiceNotToHideKeepsTheFrameAndTheHotkeyDoesNothing) {
  start(/*noTray=*/1);
  minimise();
  EXPECT_FALSE(frame->isHidden());
  EXPECT_TRUE(frame->isMinimized());
  pressWinU();
  EXPECT_TRUE(frame->isMinimized());
  EXPECT_EQ(frame->lastHotKey(), "WinU");
  // The choice changed in the options waits for the next start.
  program->options.noTray = 0;
  frame->showNormal();
  minimise();
  EXPECT_FALSE(frame->isHidden());
  // The icon still works.
  emit tray->systemIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(restored());
}

TEST_F(TrayIconTest, AnUnknownHotkeyIsOnlyNamed) {
  start();
  minimise();
  hotKeys.press(9, 1234);
  QTest::qWait(20);
  EXPECT_EQ(frame->lastHotKey(), "Unknown: 1234");
  EXPECT_TRUE(frame->isHidden());
}

TEST_F(TrayIconTest, HelpAndExitFromThePopup) {
  start();
  minimise();
  item("Help")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->findChild<HelpWindow*>() != nullptr; }, 2000));
  if (auto* help = frame->findChild<HelpWindow*>()) help->close();

  item("Exit")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return hotKeys.held.empty(); }, 2000));
  EXPECT_FALSE(tray->systemIcon()->isVisible());
  // Closed while hidden: the frame's stored placement stays as it was (none).
  EXPECT_FALSE(program->positionIni().contains("Main", "XPos"));
}

TEST_F(TrayIconTest, AStopFromOutsideWritesThePlacementsAndWithdrawsTheHotkey) {
  start();
  frame->endSession();
  EXPECT_TRUE(hotKeys.held.empty());
  EXPECT_FALSE(tray->systemIcon()->isVisible());
  EXPECT_FALSE(hotKeys.pressed);
  QFile ini(folder.filePath("POSITION.INI"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("[Main]"));
  // Once only.
  hotKeys.calls.clear();
  frame->endSession();
  EXPECT_TRUE(hotKeys.calls.isEmpty());
}

}  // namespace
}  // namespace bv
