#pragma once
// The top-level windows of the X display, read over its own connection: the
// window manager's client list (_NET_CLIENT_LIST) while a window manager keeps
// one; otherwise the windows that carry WM_STATE, found below the root; and
// where no window carries it (no window manager at all), the root's mapped
// children. Each with its title (_NET_WM_NAME, else WM_NAME), its process id
// (_NET_WM_PID) and the names of the windows below it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bv {

struct X11Window {
  quint32 id = 0;
  QString title;
  qint64 processId = 0;  // 0 when the window does not give it
  QStringList names;     // the titled windows below it
};

// nullopt when there is no X display to read (DISPLAY unset or refused).
std::optional<std::vector<X11Window>> readX11Windows();

}  // namespace bv
