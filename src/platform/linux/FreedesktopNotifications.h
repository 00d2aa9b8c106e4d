#pragma once
// The desktop notifications through the session bus's org.freedesktop.Notifications.
#include <QHash>
#include <QObject>
#include <functional>

#include "platform/DesktopNotifications.h"

namespace bv {

class FreedesktopNotifications : public QObject, public DesktopNotifications {
  Q_OBJECT
 public:
  // `appName` and `iconName` go with every notice.
  FreedesktopNotifications(const QString& appName, const QString& iconName,
                           QObject* parent = nullptr);
  void notify(const QString& summary, const QString& body, std::function<void()> clicked) override;

 private slots:
  void actionInvoked(uint id, const QString& action);
  void notificationClosed(uint id, uint reason);

 private:
  QString appName_;
  QString iconName_;
  bool watching_ = false;
  QHash<uint, std::function<void()>> clicks_;  // the notices on view that can be clicked
};

}  // namespace bv
