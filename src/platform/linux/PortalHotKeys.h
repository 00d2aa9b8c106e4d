#pragma once
// Hotkeys on Wayland, through the desktop portal's GlobalShortcuts interface: the program asks
// for its shortcuts (each with the trigger it prefers) in a session of its own and the desktop
// tells it when one is activated. The desktop may let the user change or decline a shortcut;
// the program only learns of presses.
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <map>
#include <memory>

#include "platform/GlobalHotKeys.h"

namespace bv {

class PortalHotKeys final : public QObject, public GlobalHotKeys {
  Q_OBJECT
 public:
  // The portal's shortcuts; null when the session bus offers no GlobalShortcuts portal.
  static std::unique_ptr<PortalHotKeys> create();
  ~PortalHotKeys() override;

  // Asked of the desktop once the program's registrations of this turn of the event loop are
  // all made (one session holds them all); refused only for a key without a name.
  bool registerHotKey(int id, int modifiers, int virtualKey) override;
  bool unregisterHotKey(int id) override;
  void setPressedHandler(PressedHandler handler) override;

 private slots:
  void sessionAnswered(uint response, const QVariantMap& results);
  void activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                 const QVariantMap& options);

 private:
  PortalHotKeys();
  struct Key {
    QString trigger;
    std::uint32_t param;
  };
  void bindLater();
  void bind();
  void closeSession();
  QString requestPath(const QString& token) const;

  std::map<int, Key> keys_;  // by identifier
  QString session_;          // the session whose shortcuts are bound; empty for none
  QString pendingRequest_;   // the request that creates the next session
  bool bindQueued_ = false;
  int tokens_ = 0;
  PressedHandler pressed_;
};

}  // namespace bv
