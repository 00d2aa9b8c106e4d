#pragma once
// Opening a window that may be open only once: the open one is brought
// forward instead.
#include "ui/MdiHost.h"
#include "ui/ProcedureWindow.h"
#include "ui/WindowSession.h"

namespace bv {

// Shows `window` as a child of `host` (as a top-level window without one),
// unless its procedure is open already; then the open one is brought forward
// and the new one is dropped unseen. Returns the window, or nullptr when the
// open one was brought forward.
template <class W>
W* openSingleInstance(W* window, MdiHost* host) {
  if (!window->claimSingleInstance()) {
    delete window;
    return nullptr;
  }
  if (host) {
    host->addChildWindow(window);
  } else {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
  }
  return window;
}

// The same for a window that is costly to build: when the session holds an
// open window of `procedureName`, that one is brought forward and `make` is
// not called; otherwise `make()` builds the window (of that procedure) and it
// is shown as above. Returns the new window, or nullptr.
template <class Make>
auto openSingleInstance(WindowSession& session, const QString& procedureName, Make make,
                        MdiHost* host) -> decltype(make()) {
  if (session.openWindows.bringForward(procedureName)) return nullptr;
  return openSingleInstance(make(), host);
}

}  // namespace bv
