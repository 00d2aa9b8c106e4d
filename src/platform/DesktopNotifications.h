#pragma once
// The desktop's notifications: a short notice beside the windows that the user may click.
#include <QString>
#include <functional>

namespace bv {

class DesktopNotifications {
 public:
  virtual ~DesktopNotifications() = default;
  // Shows the notice; `clicked` runs on the program's thread when the user clicks it. With
  // no notification service on the desktop nothing is shown and nothing is said.
  virtual void notify(const QString& summary, const QString& body,
                      std::function<void()> clicked) = 0;
};

}  // namespace bv
