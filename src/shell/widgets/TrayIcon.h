#pragma once
// The frame's icon in the desktop's notification area (the tray): its tip, its popup menu, a
// double-click that brings the frame back, and, while the tray choice allows it, the frame
// hidden into the tray when it is minimised. The frame is hidden only while a tray really
// shows the icon: without one, minimising minimises and the frame can never be lost.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace bv {

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  // What the popup menu's items do besides restoring the frame.
  struct Commands {
    std::function<void()> addNewUrl;  // "Add New URL...", after the frame is restored
    std::function<void()> help;       // "Help"
    std::function<void()> exit;       // "E&xit"
  };

  // Adds the icon with the tip and the named icon of the program's resources. Unless
  // `trayOff` or `disabled` is set, minimising the frame hides it into the tray; while
  // `disabled` it never does.
  TrayIcon(QWidget* frame, const QString& tip, const QString& iconName, int iconNumber = 105,
           bool trayOff = false, bool disabled = false);
  ~TrayIcon() override;

  // Puts the icon in the tray (again) with the tip (trailing blanks removed, at most 63
  // characters) and the icon; a file-style name ("GOWORLD.ICO") names the icon without its
  // extension.
  void Add(const QString& tip, const QString& iconName);
  // From now on minimising hides the frame into the tray / leaves it minimised.
  void TrayOn();
  void TrayOff();
  // The frame out of the minimised state and hidden; only the icon is left.
  void HideToTray();
  // The frame out of the minimised state, shown and made the active window.
  void Restore();
  // Stops hiding the frame and takes the icon out of the tray.
  void Kill();

  // Builds the popup menu: "Add New URL...", "Restore" (enabled only while the frame is
  // hidden), "Help", "E&xit".
  void buildPopupMenu(Commands commands);
  // The frame was told it is restored (the hotkey tells it so): restores it while the tray
  // hides the frame, does nothing otherwise.
  void frameRestored();

  // A tray is there and shows the icon: only then is the frame hidden into it.
  bool inTray() const;
  bool hidesOnMinimise() const { return !disabled_ && !trayOff_ && !killed_; }
  int iconNumber() const { return iconNumber_; }
  QSystemTrayIcon* systemIcon() const { return icon_; }
  QMenu* popupMenu() const { return menu_; }
  // How the tray's presence is found out (tests give their own); the desktop's by default.
  void setTrayAvailableCheck(std::function<bool()> check);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void activated(QSystemTrayIcon::ActivationReason reason);
  void lookForTray();
  QAction* addMenuItem(const QString& name, const QString& text, const QString& icon);

  QPointer<QWidget> frame_;
  QSystemTrayIcon* icon_;
  QMenu* menu_ = nullptr;
  QAction* restoreItem_ = nullptr;
  QTimer* trayRetry_;
  QString tip_;
  QString iconName_;
  int iconNumber_;
  bool trayOff_;
  bool disabled_;
  bool killed_ = false;
  bool shownWithTray_ = false;  // the icon was last shown while a tray was there
  int retriesLeft_ = 0;
  std::function<bool()> trayAvailable_;
};

}  // namespace bv
