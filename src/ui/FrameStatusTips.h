#pragma once

class QWidget;

namespace bv {

// A window of its own (a form or list opened by another window) has no status
// bar; the status-bar messages of its controls are shown in the status bar of
// the frame it was opened from. Inside the frame's MDI area they reach the
// frame without help. Every procedure window does this.
void showStatusTipsInFrame(QWidget* window);

// Puts the control's status-bar message up in its frame's status bar, as the
// pointer coming onto it would (for a control the user returns to).
void showStatusTip(QWidget* control);

}  // namespace bv
