#include "platform/linux/DesktopHotKeys.h"

#include <QGuiApplication>

#include "platform/linux/PortalHotKeys.h"
#include "platform/linux/X11HotKeys.h"

namespace bv {

std::unique_ptr<GlobalHotKeys> makeDesktopHotKeys() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb"))
    if (auto x11 = X11HotKeys::create()) return x11;
  if (platform.startsWith(QLatin1String("wayland")))
    if (auto portal = PortalHotKeys::create()) return portal;
  return std::make_unique<NoGlobalHotKeys>();
}

}  // namespace bv
