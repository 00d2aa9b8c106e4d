#include "platform/linux/PortalHotKeys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QTimer>

#include "platform/linux/VirtualKeySyms.h"

namespace {

// One shortcut as the portal takes it: its identifier and its properties.
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& s) {
  out.beginStructure();
  out << s.id << s.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& s) {
  in.beginStructure();
  in >> s.id >> s.properties;
  in.endStructure();
  return in;
}

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
constexpr int kAskTimeoutMs = 3000;

QString shortcutId(int id) {
  return QStringLiteral("hotkey-%1").arg(id);
}

}  // namespace

namespace bv {

std::unique_ptr<PortalHotKeys> PortalHotKeys::create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  ask << kShortcuts << QStringLiteral("version");
  const QDBusMessage answer = bus.call(ask, QDBus::Block, kAskTimeoutMs);
  if (answer.type() != QDBusMessage::ReplyMessage) return nullptr;
  return std::unique_ptr<PortalHotKeys>(new PortalHotKeys());
}

PortalHotKeys::PortalHotKeys() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  // The slot's types are looked up by name when the signal is connected: an object path type
  // not yet registered makes the connection fail without a word.
  qRegisterMetaType<QDBusObjectPath>();
  QDBusConnection::sessionBus().connect(
      kService, kPath, kShortcuts, QStringLiteral("Activated"), this,
      SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalHotKeys::~PortalHotKeys() {
  closeSession();
}

bool PortalHotKeys::registerHotKey(int id, int modifiers, int virtualKey) {
  if (keys_.count(id)) return false;
  const QString trigger = shortcutTriggerText(modifiers, virtualKey);
  if (trigger.isEmpty()) return false;
  const auto param = static_cast<std::uint32_t>((virtualKey & 0xffff) << 16 | (modifiers & 0xffff));
  keys_[id] = Key{trigger, param};
  bindLater();
  return true;
}

bool PortalHotKeys::unregisterHotKey(int id) {
  if (!keys_.erase(id)) return false;
  bindLater();
  return true;
}

void PortalHotKeys::setPressedHandler(PressedHandler handler) {
  pressed_ = std::move(handler);
}

void PortalHotKeys::bindLater() {
  // A change of the list is often a withdrawal of every key and a registration of every key
  // again: the portal is asked once for what stands at the end.
  if (bindQueued_) return;
  bindQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    bindQueued_ = false;
    bind();
  });
}

QString PortalHotKeys::requestPath(const QString& token) const {
  // The portal names a request after the caller's unique bus name and the caller's token.
  QString sender = QDBusConnection::sessionBus().baseService().mid(1);
  sender.replace(u'.', u'_');
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

void PortalHotKeys::bind() {
  // The shortcuts of a session are bound once: each new list gets a new session.
  closeSession();
  if (keys_.empty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString token = QStringLiteral("brenvolt%1").arg(++tokens_);
  if (!pendingRequest_.isEmpty())
    bus.disconnect(kService, pendingRequest_, kRequest, QStringLiteral("Response"), this,
                   SLOT(sessionAnswered(uint, QVariantMap)));
  // Listening before asking: the answer may come before the call returns.
  pendingRequest_ = requestPath(token);
  bus.connect(kService, pendingRequest_, kRequest, QStringLiteral("Response"), this,
              SLOT(sessionAnswered(uint, QVariantMap)));
  QDBusMessage create =
      QDBusMessage::createMethodCall(kService, kPath, kShortcuts, QStringLiteral("CreateSession"));
  create << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), token}};
  bus.asyncCall(create, kAskTimeoutMs);
}

void PortalHotKeys::sessionAnswered(uint response, const QVariantMap& results) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.disconnect(kService, pendingRequest_, kRequest, QStringLiteral("Response"), this,
                 SLOT(sessionAnswered(uint, QVariantMap)));
  pendingRequest_.clear();
  if (response != 0) return;  // the desktop declined: the keys never fire
  // A string in some versions of the portal, an object path in others.
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  session_ = handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
                 ? handle.value<QDBusObjectPath>().path()
                 : handle.toString();
  if (session_.isEmpty()) return;
  QList<PortalShortcut> shortcuts;
  for (const auto& [id, key] : keys_)
    shortcuts << PortalShortcut{shortcutId(id),
                                {{QStringLiteral("description"), QStringLiteral("Brenvolt 2000")},
                                 {QStringLiteral("preferred_trigger"), key.trigger}}};
  QDBusMessage bindCall =
      QDBusMessage::createMethodCall(kService, kPath, kShortcuts, QStringLiteral("BindShortcuts"));
  bindCall << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts)
           << QString()
           << QVariantMap{
                  {QStringLiteral("handle_token"), QStringLiteral("brenvolt%1").arg(++tokens_)}};
  bus.asyncCall(bindCall, kAskTimeoutMs);
}

void PortalHotKeys::closeSession() {
  if (session_.isEmpty()) return;
  QDBusConnection::sessionBus().asyncCall(
      QDBusMessage::createMethodCall(kService, session_, kSession, QStringLiteral("Close")));
  session_.clear();
}

void PortalHotKeys::activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong,
                              const QVariantMap&) {
  if (session.path() != session_ || !pressed_) return;
  for (const auto& [id, key] : keys_)
    if (shortcutId(id) == shortcut) {
      pressed_(id, key.param);
      return;
    }
}

}  // namespace bv
