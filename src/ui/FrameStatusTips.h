#pragma once

class QWidget;

namespace bv {

// A window of its own (a form or list opened by another window) has no status
// bar; the status-bar messages of its controls are shown in the status bar of
// the frame it was opened from. Inside the frame's MDI area they reach the
// frame without help. Every procedure window does this.
void showStatusTipsInFrame(QWidget* window);

}  // namespace bv
