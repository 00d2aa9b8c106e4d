// Notify, ActionInvoked and NotificationClosed of org.freedesktop.Notifications.
#include "platform/linux/FreedesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace bv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notice's body invokes.
const QString kDefaultAction = QStringLiteral("default");
constexpr int kServerChoosesTimeout = -1;

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(const QString& appName, const QString& iconName,
                                                   QObject* parent)
    : QObject(parent), appName_(appName), iconName_(iconName) {}

void FreedesktopNotifications::notify(const QString& summary, const QString& body,
                                      std::function<void()> clicked) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  if (!watching_) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
    watching_ = true;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QStringList actions{kDefaultAction, QStringLiteral("Show")};
  call << appName_ << uint(0) << iconName_ << summary << body << actions << QVariantMap()
       << kServerChoosesTimeout;
  // Not waited for: a service that is missing or slow to answer only means no notice.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, clicked = std::move(clicked)](QDBusPendingCallWatcher* w) {
            const QDBusPendingReply<uint> reply = *w;
            if (!reply.isError() && clicked) clicks_.insert(reply.value(), clicked);
            w->deleteLater();
          });
}

void FreedesktopNotifications::actionInvoked(uint id, const QString& action) {
  if (action != kDefaultAction) return;
  const auto clicked = clicks_.take(id);
  if (clicked) clicked();
}

void FreedesktopNotifications::notificationClosed(uint id, uint) {
  clicks_.remove(id);
}

}  // namespace bv
