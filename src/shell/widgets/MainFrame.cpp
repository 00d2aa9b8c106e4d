/*
 * Builds the application's main window and routes its commands. Menu items for procedures start
 * disabled; setCommand() attaches the function that runs one and enables its item, and the toolbar
 * buttons follow those items. Menu and toolbar commands first pass through commandGiven(), which
 * closes the splash, and the closing of the splash in turn queues the start of the locations list.
 * Child windows live in the MDI area and are sized, shown and kept in view by addChildWindow().
 * Closing the frame and ending the session are separate paths that both save the placement and
 * take down the tray icon and hotkeys.
 */
#include "shell/widgets/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include "data/DayDate.h"
#include "data/Program.h"
#include "data/TableDesc.h"
#include "platform/Clock.h"
#include "platform/ProgramStarter.h"
#include "platform/UrlOpener.h"
#include "shell/BuildSettings.h"
#include "shell/HotKeys.h"
#include "shell/StatusTexts.h"
#include "shell/widgets/AboutBox.h"
#include "shell/widgets/HelpWindow.h"
#include "shell/widgets/OptionsDialog.h"
#include "shell/widgets/ShellIcons.h"
#include "shell/widgets/Splash.h"
#include "shell/widgets/TrayIcon.h"
#include "ui/ChildMnemonics.h"
#include "ui/ProcedureNames.h"
#include "ui/ProcedureWindow.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

// Procedure names are compared without their ':' and '_' separators.
QString commandKey(const QString& procedureName) {
  // The maps of items and commands are keyed by this form, so a name written with other separators
  // or capitals finds the same entry: "A:B_c" becomes "abc".
  QString key = procedureName;
  key.remove(QLatin1Char(':'));
  key.remove(QLatin1Char('_'));
  return key.toLower();
}

}  // namespace

MainFrame::MainFrame(WindowSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), program_(session.program) {
  setObjectName(procedure::Main);
  setWindowTitle(QStringLiteral("Brenvolt 2000"));
  setWindowIcon(shellIcon(QStringLiteral("brenvolt")));
  resize(900, 640);

  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // The letters of the active child's own controls come before the menu bar's.
  installChildMnemonics(mdi_);

  // The menus come first: the toolbar looks up its menu items by procedure name and would find
  // none before they exist.
  buildMenus();
  buildToolBar();
  buildStatusBar();

  // When the splash closes, the program comes up with the locations list;
  // not when it closes because the frame is closing.
  connect(
      this, &MainFrame::splashClosed, this,
      [this] {
        // The connection is queued, so this runs after the close event that closed the splash has
        // finished. Called directly, it would still see closed_ as false and start the list in a
        // frame about to close.
        if (!closed_) startProcedure(procedure::BrowseBRENVOLT);
      },
      Qt::QueuedConnection);
}

MainFrame::~MainFrame() = default;

// commandGiven() runs before the item's own function, so the splash is already told to close when
// the command opens a window. An empty function is allowed and makes an item that does only that.
QAction* MainFrame::addItem(QMenu* menu, const QString& text, const QString& tip,
                            std::function<void()> run) {
  QAction* a = menu->addAction(text);
  if (!tip.isEmpty()) a->setStatusTip(tip);
  connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
    commandGiven();
    if (run) run();
  });
  return a;
}

QAction* MainFrame::addProcedureItem(QMenu* menu, const QString& text, const QString& tip,
                                     const QString& procedureName) {
  QAction* a = addItem(menu, text, tip, [this, procedureName] {
    // The command is looked up when the item is triggered, not when it is built, so setCommand()
    // can supply or replace it later.
    const auto it = commands_.constFind(commandKey(procedureName));
    if (it != commands_.constEnd() && *it) (*it)();
  });
  a->setObjectName(procedureName);
  a->setEnabled(false);  // until the procedure's command is given
  // One item per name: a second item with the same key would take the first one's place in the map
  // and could then no longer be enabled through setCommand().
  procedureItems_.insert(commandKey(procedureName), a);
  return a;
}

void MainFrame::buildMenus() {
  QMenuBar* bar = menuBar();
  // The letters of a child window may hide a menu's letter: Alt alone still leads to the menus.
  enterMenuBarByAlt(bar);

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  addItem(file, QStringLiteral("&Backup and Restore"), QStringLiteral("Backup and restore data"),
          [this] { backupAndRestore(); });
  file->addSeparator();
  addProcedureItem(file, QStringLiteral("&Import"), {}, procedure::ImportMain);
  addProcedureItem(file, QStringLiteral("&Export"), QStringLiteral("Export to HTML or  ASCII"),
                   procedure::Export);
  addProcedureItem(file, QStringLiteral("&Import from Brenvolt 1.x"),
                   QStringLiteral("Import from Brenvolt 1.x database in another directory"),
                   procedure::ImportBRENVOLT);
  file->addSeparator();
  addItem(file, QStringLiteral("&Print Setup ..."), QStringLiteral("Setup printer"), [this] {
    // The dialog works on the frame's one printer object, so the settings accepted here are still
    // there for later users of printer().
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.exec();
  });
  file->addSeparator();
  addItem(file, QStringLiteral("E&xit"), QStringLiteral("Exit this application"),
          [this] { close(); });

  QMenu* browse = bar->addMenu(QStringLiteral("&Browse"));
  addProcedureItem(browse, QStringLiteral("&Locations"),
                   QStringLiteral("Browse URL (Internet locations)"), procedure::BrowseBRENVOLT);
  addProcedureItem(browse, QStringLiteral("&Categories"), QStringLiteral("Browse Categories"),
                   procedure::BrowseCategories);

  QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
  reports->menuAction()->setStatusTip(QStringLiteral("Report data"));
  QMenu* locations = reports->addMenu(QStringLiteral("Locations"));
  addProcedureItem(locations, QStringLiteral("Report &Wizard"), {},
                   procedure::LocationReportWizard);
  locations->addSeparator();
  addProcedureItem(locations, QStringLiteral("Print by Description"),
                   QStringLiteral("Print ordered by Description"),
                   procedure::PrintURL_K_Description);
  addProcedureItem(locations, QStringLiteral("Print by Location"),
                   QStringLiteral("Print ordered by Location key"), procedure::PrintURL_K_Location);
  addProcedureItem(locations, QStringLiteral("Print by Category"),
                   QStringLiteral("Print ordered by Category key"), procedure::PrintURL_K_Category);
  addProcedureItem(locations, QStringLiteral("Print by Rating"),
                   QStringLiteral("Print ordered by Rating key"), procedure::PrintURL_K_Rating);
  addProcedureItem(locations, QStringLiteral("Print by Keyword"),
                   QStringLiteral("Print ordered by Keyword key"), procedure::PrintURL_K_Keyword);
  addProcedureItem(reports, QStringLiteral("Categories"),
                   QStringLiteral("Print ordered by Category key"), procedure::PrintCAT_K_Category);

  QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
  addItem(tools, QStringLiteral("&Options"), QStringLiteral("Options"), [this] { showOptions(); });
  tools->addSeparator();
  addProcedureItem(tools, QStringLiteral("Get URL from Browser"), {}, procedure::WizardNewURL);
  addProcedureItem(tools, QStringLiteral("&Clipboard Monitor"),
                   QStringLiteral("Monitor clipboard for URLs..."), procedure::MonitorClipboard);
  tools->addSeparator();
  addProcedureItem(tools, QStringLiteral("&Validate All Links"), {}, procedure::ValidateAllLinks);
  addProcedureItem(tools, QStringLiteral("Validate &Internet Explorer Links"), {},
                   procedure::ValidateIELinks);

  windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
  windowMenu_->menuAction()->setStatusTip(QStringLiteral("Create and Arrange windows"));
  // The three fixed entries are remembered in windowActions_, which is how rebuildWindowMenu()
  // tells them from the window entries it has to replace.
  windowActions_ << addItem(windowMenu_, QStringLiteral("T&ile"),
                            QStringLiteral("Make all open windows visible"),
                            [this] { mdi_->tileSubWindows(); });
  windowActions_ << addItem(windowMenu_, QStringLiteral("&Cascade"),
                            QStringLiteral("Stack all open windows"),
                            [this] { mdi_->cascadeSubWindows(); });
  windowActions_ << addItem(windowMenu_, QStringLiteral("&Arrange Icons"),
                            QStringLiteral("Align all window icons"), [this] { arrangeIcons(); });
  connect(windowMenu_, &QMenu::aboutToShow, this, &MainFrame::rebuildWindowMenu);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->menuAction()->setStatusTip(QStringLiteral("Windows Help"));
  // Kept in a member because the tray menu triggers this same item.
  helpContents_ = addItem(help, QStringLiteral("&Contents"),
                          QStringLiteral("View the contents of the help file"),
                          [this] { HelpWindow::showHelp(session_, HelpWindow::Contents, this); });
  addItem(help, QStringLiteral("&Index"), {},
          [this] { HelpWindow::showHelp(session_, HelpWindow::Index, this); });
  help->addSeparator();
  addItem(help, QStringLiteral("&Brenvolt Home Page"), {},
          [this] { session_.urls.openUrl(QUrl(kHomePage)); });
  addItem(help, QStringLiteral("E-Mail for &Support"), {},
          [this] { session_.urls.openUrl(QUrl(kSupportEmail)); });
  help->addSeparator();
  addItem(help, QStringLiteral("&About"), QStringLiteral("About This Program"),
          [this] { AboutBox::showAbout(session_, this); });
}

QAction* MainFrame::addToolButton(QAction* menuItem, const QString& tip, const QString& icon) {
  // The button has its own tip and icon but runs its menu item, so both take
  // the same road and are enabled together.
  auto* button = new QAction(shellIcon(icon), tip, this);
  button->setToolTip(tip);
  button->setStatusTip(tip);
  // The signal reports later changes only, so the present state has to be copied once.
  button->setEnabled(menuItem->isEnabled());
  connect(menuItem, &QAction::enabledChanged, button, &QAction::setEnabled);
  connect(button, &QAction::triggered, menuItem, &QAction::trigger);
  return button;
}

void MainFrame::buildToolBar() {
  QToolBar* tools = addToolBar(QStringLiteral("Toolbar"));
  tools->setObjectName(QStringLiteral("Toolbar"));
  tools->setMovable(false);
  tools->setIconSize(QSize(24, 24));
  auto button = [&](const QString& procedure, const QString& tip, const QString& icon) {
    // The procedure must already have a menu item; commandAction() gives null for an unknown name,
    // and addToolButton() uses the item without a test.
    QAction* b = addToolButton(commandAction(procedure), tip, icon);
    b->setObjectName(QStringLiteral("tool:") + procedure);
    tools->addAction(b);
  };
  button(procedure::BrowseBRENVOLT, QStringLiteral("Browse list of locations"),
         QStringLiteral("goworld"));
  button(procedure::MonitorClipboard,
         QStringLiteral("Start clipboard monitor (add many URLs quickly)"),
         QStringLiteral("glasses"));
  button(procedure::ValidateAllLinks, QStringLiteral("Test all URLs"), QStringLiteral("testlink"));
  tools->addSeparator();
  struct Edit {
    const char* name;
    const char* tip;
    const char* slot;
    QKeySequence::StandardKey key;
  };
  for (const Edit& e : {Edit{"cut", "Cut", "cut", QKeySequence::Cut},
                        Edit{"copy", "Copy", "copy", QKeySequence::Copy},
                        Edit{"paste", "Paste", "paste", QKeySequence::Paste}}) {
    QAction* a = tools->addAction(shellIcon(QLatin1String(e.name)), QLatin1String(e.tip));
    a->setObjectName(QStringLiteral("tool:") + QLatin1String(e.name));
    a->setStatusTip(QLatin1String(e.tip));
    // Copied out because the array of the loop is gone by the time the button is pressed; the
    // pointer itself leads to a string literal, which stays valid.
    const char* slot = e.slot;
    connect(a, &QAction::triggered, this, [this, slot] {
      commandGiven();
      editFocused(slot);
    });
  }
  tools->addSeparator();
  button(procedure::LocationReportWizard, QStringLiteral("Print list of locations"),
         QStringLiteral("print"));
}

void MainFrame::buildStatusBar() {
  QStatusBar* bar = statusBar();
  dayZone_ = new QLabel(bar);
  dayZone_->setObjectName(QStringLiteral("dayZone"));
  dayZone_->setMinimumWidth(200);
  dayZone_->setAlignment(Qt::AlignCenter);
  timeZone_ = new QLabel(bar);
  timeZone_->setObjectName(QStringLiteral("timeZone"));
  timeZone_->setMinimumWidth(70);
  timeZone_->setAlignment(Qt::AlignCenter);
  bar->addPermanentWidget(dayZone_);
  bar->addPermanentWidget(timeZone_);

  // Ticks once a second. The first tick comes only after a full interval, hence the direct call
  // below.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &MainFrame::refreshStatus);
  timer_->start();
  refreshStatus();  // never an empty status bar
}

void MainFrame::refreshStatus() {
  // Both zones are filled from one reading of the clock, so at midnight the day and the time
  // cannot come from different sides of the change.
  const QDateTime now = session_.clock.now();
  dayZone_->setText(statusDayAndDate(dayNumber(now.date())));
  timeZone_->setText(statusTime(timeNumber(now.time())));
}

QString MainFrame::dayAndDateZone() const {
  return dayZone_->text();
}

QString MainFrame::timeZone() const {
  return timeZone_->text();
}

// A later call for the same name replaces the earlier command, and an empty function disables the
// item again. The matching toolbar button changes along with the item. An unknown name throws
// before anything has changed.
void MainFrame::setCommand(const QString& procedureName, std::function<void()> start) {
  const QString key = commandKey(procedureName);
  QAction* item = procedureItems_.value(key);
  // A misspelt name would leave its menu item disabled without a word.
  if (!item) throw UnknownName("frame command", procedureName);
  // Tested before the move, because a moved-from function no longer tells reliably whether it held
  // something.
  const bool given = static_cast<bool>(start);
  commands_.insert(key, std::move(start));
  item->setEnabled(given);
}

// Lists the names that have a menu item, whether or not a command has been given for them, in the
// spelling they were registered with. Sorted because the map is ordered by its keys at best.
QStringList MainFrame::commandNames() const {
  QStringList names;
  for (QAction* a : procedureItems_) names << a->objectName();
  names.sort();
  return names;
}

QAction* MainFrame::commandAction(const QString& procedureName) const {
  return procedureItems_.value(commandKey(procedureName));
}

// The way to start a procedure from code. It gives false when no command is set, and unlike the
// menu items it does not close the splash; callers that want this call commandGiven() first.
bool MainFrame::startProcedure(const QString& procedureName) {
  const auto it = commands_.constFind(commandKey(procedureName));
  if (it == commands_.constEnd() || !*it) return false;
  (*it)();
  return true;
}

void MainFrame::minimiseFrame() {
  showMinimized();
}

QMdiSubWindow* MainFrame::addChildWindow(QWidget* w) {
  // A window given a size of its own keeps it inside its sub-window frame.
  const QSize designSize = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  // Closing the sub-window deletes it together with the widget inside, so pointers to either must
  // not be used after that.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  if (designSize.isValid()) {
    QStyleOptionTitleBar title;
    title.initFrom(sub);
    const int margin = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, sub);
    // Borders on the left, right and bottom, the title bar on top: with a margin of 4 and a title
    // of 24, a 600 x 400 window gets a 608 x 428 frame.
    sub->resize(designSize + QSize(2 * margin, titleHeight + margin));
  }
  if (sub->windowIcon().isNull()) sub->setWindowIcon(windowIcon());
  sub->show();
  // Comes after the resize and the showing because it judges the sub-window by its actual size and
  // position.
  keepInView(sub);
  mdi_->setActiveSubWindow(sub);
  return sub;
}

void MainFrame::keepInView(QMdiSubWindow* sub) const {
  // The MDI area places a new child where it overlaps the others least, which
  // for a large child can be mostly outside the area's view; a restored
  // placement may also lie outside a frame that has become smaller. The child
  // is moved back so that its top left part can be seen.
  const QSize view = mdi_->viewport()->size();
  // The inner minimum pulls the right edge into view, the outer maximum then protects the left
  // one. In a view 800 wide, a child 300 wide at 700 moves to 500; a child 900 wide would get -100
  // and is put at 0.
  const int x = qMax(0, qMin(sub->x(), view.width() - sub->width()));
  const int y = qMax(0, qMin(sub->y(), view.height() - sub->height()));
  if (x != sub->x() || y != sub->y()) sub->move(x, y);
}

void MainFrame::startSplash() {
  if (splash_) return;
  splash_ = new Splash(program_.versionText, this);
  connect(splash_, &Splash::closed, this, [this] {
    // Cleared before the signal goes out, so whoever receives it already finds no splash and
    // commandGiven() does not close it a second time.
    splash_ = nullptr;
    emit splashClosed();
  });
  splash_->showCentered();
}

Splash* MainFrame::splash() const {
  return splash_;
}

void MainFrame::commandGiven() {
  // The first command given while the splash is up closes it, so the splash
  // never stays in front of a window the user asked for.
  if (splash_) splash_->close();
}

// Runs each time the menu is about to show. It drops the entries and the separator of the previous
// showing and puts the current windows above the fixed entries.
void MainFrame::rebuildWindowMenu() {
  for (QAction* a : windowMenu_->actions())
    if (!windowActions_.contains(a)) {
      windowMenu_->removeAction(a);
      // Removing an action from the menu does not delete it; the deletion waits until control is
      // back in the event loop.
      a->deleteLater();
    }
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  QAction* first = windowActions_.first();
  int number = 0;
  for (QMdiSubWindow* sub : windows) {
    ++number;
    const QString title = sub->windowTitle();
    // Only 1 to 9 become menu letters, as in "&3 Title"; from the tenth window on, the number is
    // plain text because a letter is a single character.
    const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                     : QStringLiteral("%1 %2").arg(number).arg(title);
    auto* a = new QAction(text, windowMenu_);
    a->setCheckable(true);
    a->setChecked(sub == mdi_->activeSubWindow());
    // The entry outlives the showing of the menu and the window may be deleted in between; the
    // guarded pointer is then null and the entry does nothing.
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      commandGiven();
      if (target) ProcedureWindow::bringForward(target->widget() ? target->widget() : target);
    });
    // Inserting each entry before the same fixed action keeps them in counting order; the
    // separator, inserted last in the same way, ends up below them.
    windowMenu_->insertAction(first, a);
  }
  if (!windows.isEmpty()) windowMenu_->insertSeparator(first);
}

void MainFrame::arrangeIcons() {
  // Minimised windows line up along the bottom of the area, left to right.
  int x = 0;
  // Negative until the first minimised window supplies the height of the bottom row.
  int y = -1;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    if (y < 0) y = mdi_->viewport()->height() - size.height();
    // Starts a new row above when the next icon would not fit. In a 500 x 300 view, icons of 200 x
    // 30 stand at x 0 and 200 with y 270; the third would end at 600 and goes to x 0, y 240. An
    // icon wider than the view stays at the start of its row, since x is 0 there.
    if (x > 0 && x + size.width() > mdi_->viewport()->width()) {
      x = 0;
      y -= size.height();
    }
    sub->move(x, y);
    x += size.width();
  }
}

void MainFrame::editFocused(const char* slot) {
  // The platform's cut, copy and paste for the control that has the focus;
  // a control without them is left alone.
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  // The meta-object knows methods by their full signature, so "cut" is looked up as "cut()". This
  // finds inherited slots too and works for any control that has one, without naming its class.
  const QByteArray signature = QByteArray(slot) + "()";
  if (focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
    QMetaObject::invokeMethod(focus, slot);
}

void MainFrame::backupAndRestore() {
  // Started without arguments and without waiting; when it is not installed (it cannot be
  // started), the program's own backup window opens instead.
  if (!session_.programs.startDetached(backupProgram(program_.brenvoltIni()), {}) && ownBackup_)
    ownBackup_();
  update();
}

void MainFrame::showOptions() {
  OptionsDialog::runSetup(session_, this);
}

// Made at the first request and the same object from then on, so its settings last as long as the
// frame keeps it.
QPrinter& MainFrame::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

// Covers two ends that do not pass through closeEvent(): a halt of the program, where only the
// placement is saved here, and a desktop session that asks for data to be committed.
void MainFrame::installSessionHook() {
  connect(&program_, &Program::aboutToHalt, this,
          [this] { savePlacement(this, program_.positionIni(), procedure::Main); });
#ifndef QT_NO_SESSIONMANAGER
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    // Asks the session manager not to start the program again with the next session.
    manager.setRestartHint(QSessionManager::RestartNever);
    commitSessionData();
  });
#endif
}

// Saves without closing anything, so the frame is still usable if the session goes on. The
// placement is recorded before the INI files are saved, so that it can be part of what is written.
void MainFrame::commitSessionData() {
  savePlacement(this, program_.positionIni(), procedure::Main);
  program_.saveIniFiles();
}

// Works once; tray_ marks that it has run. The given system must outlive the hotkeys, which call
// it again when they are taken down.
void MainFrame::startTrayAndHotKeys(GlobalHotKeys& system) {
  if (tray_) return;
  tray_ = new TrayIcon(this, QStringLiteral("Brenvolt 2000"), QStringLiteral("brenvolt"));
  hotKeys_ = std::make_unique<HotKeys>(system);
  // A press is handled in the frame's own order of events.
  connect(hotKeys_.get(), &HotKeys::HotKeyPressed, this, &MainFrame::hotKeyPressed,
          Qt::QueuedConnection);
  // Added while the list is inactive, so it is only noted; Activate() then registers it in one
  // pass, with the signal already connected.
  hotKeys_->Add(QStringLiteral("WinU"));
  hotKeys_->Activate();
}

void MainFrame::applyTrayChoice() {
  if (!tray_) return;
  // The first entry closes the splash itself because startProcedure() does not. The second
  // triggers the menu item, which does so on its own, and the third goes through closeEvent(),
  // where a child window can still refuse.
  tray_->buildPopupMenu({[this] {
                           commandGiven();
                           startProcedure(procedure::WizardNewURL);
                         },
                         [this] { helpContents_->trigger(); }, [this] { close(); }});
  if (program_.options.noTray == 1)
    tray_->TrayOff();
  else
    tray_->TrayOn();
}

void MainFrame::bringToFront() {
  if (closed_) return;
  if (tray_) {
    tray_->Restore();
  } else {
    // Removes only the minimised state, so a maximised frame comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
  }
  raise();
  activateWindow();
}

void MainFrame::hotKeyPressed() {
  if (!hotKeys_) return;
  // Each signal takes one entry, so presses are handled in the order they came. The list can be
  // empty here: Kill() may have cleared it while the queued signal was on its way.
  const std::optional<HotKeyEntry> key = hotKeys_->takePressed();
  if (!key) return;
  // Code 0 marks a press whose identifier was not in the list; its name is then the parameter as a
  // number, giving a text such as "Unknown: 1234".
  lastHotKey_ = key->code <= 0 ? QStringLiteral("Unknown: ") + key->name : key->name;
  // Windows key + U tells the frame it is restored, which the tray turns into bringing it back
  // (with the tray choice not to hide, nothing follows).
  if (key->code == HotKeys::ParseKeyName(QStringLiteral("WinU")) && tray_) tray_->frameRestored();
}

// Reached from both closeEvent() and endSession(). The hotkeys ignore a second Kill().
void MainFrame::takeDownTrayAndHotKeys() {
  if (hotKeys_) hotKeys_->Kill();
  if (tray_) tray_->Kill();
}

// Saves and takes down without closing the windows. The flag is set before the signal is emitted,
// so a call that comes back in during the saving returns at once, and nothing is done for a frame
// that has already closed.
void MainFrame::endSession() {
  if (sessionEnded_ || closed_) return;
  sessionEnded_ = true;
  if (splash_) splash_->close();
  // Every open window writes its placement, as it does before a fatal end.
  emit program_.aboutToHalt();
  // Repeats the save made by the handler of the signal, so the placement is recorded even if
  // installSessionHook() was never called. Writing the files has to follow both.
  savePlacement(this, program_.positionIni(), procedure::Main);
  program_.saveIniFiles();
  takeDownTrayAndHotKeys();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (splash_) splash_->close();
  // The children close first, each saving its own placement; one that
  // refuses keeps the frame open.
  mdi_->closeAllSubWindows();
  // Checked before anything is taken down, so after a refusal the tray icon and the hotkeys go on
  // working.
  if (!mdi_->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  // Windows of the frame that stand outside the MDI area are not reached by closeAllSubWindows(),
  // so the visible ones are closed here one by one.
  for (ProcedureWindow* w : findChildren<ProcedureWindow*>())
    if (w->isWindow() && w->isVisible()) w->close();
  takeDownTrayAndHotKeys();
  savePlacement(this, program_.positionIni(), procedure::Main);
  // Set before the signal is emitted, so receivers, and the start of the locations list queued by
  // the splash, already find the frame closed.
  closed_ = true;
  event->accept();
  emit closed();
}

}  // namespace bv
