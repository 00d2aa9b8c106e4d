#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "ui/MdiHost.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QTimer;

namespace bv {

class GlobalHotKeys;
class HotKeys;
class Program;
class Splash;
class TrayIcon;
class WindowSession;

// `Main`: the application frame. A QMdiArea holds the windows started from the
// menu and the toolbar; the status bar shows the tip of the item under the
// mouse, the day and date, and the time.
//
// Menu items whose procedure has no command yet stay in the menu, disabled;
// setCommand() gives them one. Procedure names may be written with or without
// their ':' ("PrintURL:K_Rating" and "PrintURL_K_Rating" are the same item).
class MainFrame : public QMainWindow, public MdiHost {
  Q_OBJECT
 public:
  explicit MainFrame(WindowSession& session, QWidget* parent = nullptr);
  ~MainFrame() override;

  WindowSession& session() { return session_; }
  Program& program() { return program_; }

  QMdiSubWindow* addChildWindow(QWidget* w) override;
  void minimiseFrame() override;
  QMdiArea* mdiArea() const { return mdi_; }

  // Gives a menu item (and its toolbar button) the command that starts its
  // procedure; a name the frame has no item for throws UnknownName.
  void setCommand(const QString& procedureName, std::function<void()> start);
  // What "&Backup and Restore" opens when the backup program cannot be started.
  void setOwnBackup(std::function<void()> open) { ownBackup_ = std::move(open); }
  // The procedure names of every menu command.
  QStringList commandNames() const;
  // The menu item of a procedure, or nullptr when the frame has no such item.
  QAction* commandAction(const QString& procedureName) const;
  // Runs a procedure's command as its menu item would; false when it has none.
  bool startProcedure(const QString& procedureName);

  // Opens the splash window; when it closes, the locations browser starts.
  void startSplash();
  Splash* splash() const;

  // The session manager asks whether the session may end: the frame saves
  // what it holds and agrees at once, asking nothing.
  void installSessionHook();
  void commitSessionData();
  // The program is stopped from outside (SIGTERM, the end of the session): every window's
  // placement and the INI files are written, the hotkeys withdrawn and the tray icon removed;
  // the tables close as the windows and the program go. Once; not after the frame has closed.
  void endSession();

  // The tray icon with the tip "Brenvolt 2000", and the hotkey Windows key + U registered
  // through the desktop's hotkeys (which outlive the frame).
  void startTrayAndHotKeys(GlobalHotKeys& system);
  // The tray's popup menu, and whether minimising hides the frame (the tray choice read at
  // start-up: a later change of the option waits for the next start).
  void applyTrayChoice();
  TrayIcon* trayIcon() const { return tray_; }
  // Brings the frame back and forward, from the tray or minimised: another copy started on
  // the same data folder, or a click on one of the program's desktop notifications.
  void bringToFront();
  HotKeys* hotKeys() const { return hotKeys_.get(); }
  // The name of the last hotkey pressed, "Unknown: " and the press's text for one not listed.
  QString lastHotKey() const { return lastHotKey_; }

  // The printer chosen with "&Print Setup ...", shared by the reports.
  QPrinter& printer();

  // Status zones 3 and 4, filled from the clock once a second.
  QString dayAndDateZone() const;
  QString timeZone() const;
  QTimer* statusTimer() const { return timer_; }

 public slots:
  void refreshStatus();

 signals:
  // The splash window has closed.
  void splashClosed();
  // The frame has closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void keepInView(QMdiSubWindow* sub) const;
  struct Command;
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();
  QAction* addItem(QMenu* menu, const QString& text, const QString& tip, std::function<void()> run);
  QAction* addProcedureItem(QMenu* menu, const QString& text, const QString& tip,
                            const QString& procedureName);
  QAction* addToolButton(QAction* menuItem, const QString& tip, const QString& icon);
  void commandGiven();
  void rebuildWindowMenu();
  void arrangeIcons();
  void editFocused(const char* slot);
  void backupAndRestore();
  void showOptions();
  void hotKeyPressed();
  void takeDownTrayAndHotKeys();

  WindowSession& session_;
  Program& program_;
  QMdiArea* mdi_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QList<QAction*> windowActions_;  // "T&ile", "&Cascade", "&Arrange Icons"
  QLabel* dayZone_ = nullptr;
  QLabel* timeZone_ = nullptr;
  QTimer* timer_ = nullptr;
  QHash<QString, QAction*> procedureItems_;
  QHash<QString, std::function<void()>> commands_;
  std::function<void()> ownBackup_;
  QPointer<Splash> splash_;
  bool closed_ = false;  // the frame has closed; nothing more starts in it
  std::unique_ptr<QPrinter> printer_;
  QAction* helpContents_ = nullptr;
  TrayIcon* tray_ = nullptr;
  std::unique_ptr<HotKeys> hotKeys_;
  QString lastHotKey_;
  bool sessionEnded_ = false;
};

}  // namespace bv
