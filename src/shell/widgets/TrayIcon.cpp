#include "shell/widgets/TrayIcon.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "shell/widgets/ShellIcons.h"

namespace bv {
namespace {

constexpr qsizetype kTipWidth = 63;
// Panels often start after the programs of a session: a tray that was not there when the
// icon was added is looked for again this often, this many times.
constexpr int kTrayRetryMs = 2000;
constexpr int kTrayRetries = 15;

QString resourceName(const QString& iconName) {
  // "GOWORLD.ICO" names the icon "goworld".
  if (iconName.size() > 3 && iconName.at(iconName.size() - 4) == u'.')
    return iconName.left(iconName.size() - 4).toLower();
  return iconName;
}

}  // namespace

TrayIcon::TrayIcon(QWidget* frame, const QString& tip, const QString& iconName, int iconNumber,
                   bool trayOff, bool disabled)
    : QObject(frame),
      frame_(frame),
      icon_(new QSystemTrayIcon(this)),
      trayRetry_(new QTimer(this)),
      iconNumber_(iconNumber),
      trayOff_(trayOff || disabled),
      disabled_(disabled),
      trayAvailable_(&QSystemTrayIcon::isSystemTrayAvailable) {
  icon_->setObjectName(QStringLiteral("trayIcon"));
  connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
  trayRetry_->setInterval(kTrayRetryMs);
  connect(trayRetry_, &QTimer::timeout, this, &TrayIcon::lookForTray);
  Add(tip, iconName);
  // The frame's minimise is seen before the frame sees it.
  frame_->installEventFilter(this);
}

TrayIcon::~TrayIcon() {
  Kill();
}

void TrayIcon::Add(const QString& tip, const QString& iconName) {
  tip_ = tip;
  iconName_ = iconName;
  QString shown = tip;
  while (shown.endsWith(u' ')) shown.chop(1);
  icon_->setIcon(shellIcon(resourceName(iconName)));
  icon_->setToolTip(shown.left(kTipWidth));
  // The icon goes into the tray that is there when it is shown: shown afresh, it finds a tray
  // that came later.
  icon_->hide();
  shownWithTray_ = trayAvailable_();
  icon_->show();
  if (shownWithTray_) {
    trayRetry_->stop();
  } else if (!trayRetry_->isActive()) {
    retriesLeft_ = kTrayRetries;
    trayRetry_->start();
  }
}

void TrayIcon::lookForTray() {
  if (killed_ || --retriesLeft_ < 0) {
    trayRetry_->stop();
    return;
  }
  if (trayAvailable_()) Add(tip_, iconName_);
}

void TrayIcon::setTrayAvailableCheck(std::function<bool()> check) {
  trayAvailable_ = std::move(check);
  Add(tip_, iconName_);
}

bool TrayIcon::inTray() const {
  return !killed_ && icon_->isVisible() && shownWithTray_ && trayAvailable_();
}

void TrayIcon::TrayOn() {
  if (!disabled_) trayOff_ = false;
}

void TrayIcon::TrayOff() {
  if (!disabled_) trayOff_ = true;
}

void TrayIcon::HideToTray() {
  if (!frame_) return;
  // Only hidden: taken out of the minimised state now, the frame would be mapped again. It
  // leaves that state when it is restored.
  frame_->hide();
}

void TrayIcon::Restore() {
  if (!frame_) return;
  frame_->setWindowState(frame_->windowState() & ~Qt::WindowMinimized);
  frame_->show();
  if (!frame_->isActiveWindow()) {
    frame_->raise();
    frame_->activateWindow();
  }
}

void TrayIcon::Kill() {
  if (killed_) return;
  killed_ = true;
  trayRetry_->stop();
  if (frame_) frame_->removeEventFilter(this);
  icon_->hide();
}

void TrayIcon::frameRestored() {
  if (hidesOnMinimise()) Restore();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && event->type() == QEvent::WindowStateChange && hidesOnMinimise() &&
      frame_->isMinimized()) {
    if (inTray()) {
      // After the frame has taken its new state in.
      QTimer::singleShot(0, this, [this] {
        if (frame_ && frame_->isMinimized() && hidesOnMinimise() && inTray()) HideToTray();
      });
    } else if (!shownWithTray_ && trayAvailable_()) {
      // A tray has come since the icon was shown: the icon goes into it now, and the frame is
      // hidden at the next minimise, once the tray has taken the icon in.
      Add(tip_, iconName_);
    }
  }
  return QObject::eventFilter(watched, event);
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
  // A left click does nothing; the right button opens the popup menu (the system does that).
  if (reason == QSystemTrayIcon::DoubleClick) Restore();
}

QAction* TrayIcon::addMenuItem(const QString& name, const QString& text, const QString& icon) {
  QAction* a = menu_->addAction(shellIcon(icon), text);
  a->setObjectName(name);
  return a;
}

void TrayIcon::buildPopupMenu(Commands commands) {
  if (menu_) return;
  menu_ = new QMenu(frame_);
  menu_->setObjectName(QStringLiteral("trayMenu"));
  QAction* add = addMenuItem(QStringLiteral("AddNewURL"), QStringLiteral("Add New URL..."),
                             QStringLiteral("grab"));
  menu_->addSeparator();
  restoreItem_ =
      addMenuItem(QStringLiteral("Restore"), QStringLiteral("Restore"), QStringLiteral("restore"));
  menu_->addSeparator();
  QAction* help =
      addMenuItem(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("help"));
  menu_->addSeparator();
  QAction* exit =
      addMenuItem(QStringLiteral("Exit"), QStringLiteral("E&xit"), QStringLiteral("close"));
  connect(menu_, &QMenu::aboutToShow, this,
          [this] { restoreItem_->setEnabled(frame_ && frame_->isHidden()); });
  connect(restoreItem_, &QAction::triggered, this, &TrayIcon::Restore);
  connect(add, &QAction::triggered, this, [this, run = commands.addNewUrl] {
    Restore();
    if (run) run();
  });
  // Help and Exit reach the frame as its own events, after the menu has closed.
  connect(help, &QAction::triggered, this, [this, run = commands.help] {
    if (run) QTimer::singleShot(0, this, run);
  });
  connect(exit, &QAction::triggered, this, [this, run = commands.exit] {
    if (run) QTimer::singleShot(0, this, run);
  });
  restoreItem_->setEnabled(frame_ && frame_->isHidden());
  icon_->setContextMenu(menu_);
}

}  // namespace bv
