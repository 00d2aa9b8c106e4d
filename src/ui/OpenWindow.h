#pragma once
// Opening a window that may be open only once: the open one is brought
// forward instead, and the new one is dropped unseen.
#include "ui/MdiHost.h"
#include "ui/ProcedureWindow.h"

namespace bv {

// Shows `window` as a child of `host` (as a top-level window without one),
// unless its procedure is open already. Returns the window, or nullptr when
// the open one was brought forward.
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

}  // namespace bv
