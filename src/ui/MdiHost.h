#pragma once

class QMdiSubWindow;
class QWidget;

namespace bv {

// The frame that holds the windows started from its menu as MDI children.
// Modal dialogs opened by other windows do not use it; they run with exec().
class MdiHost {
 public:
  virtual ~MdiHost() = default;
  // Puts the window into the frame's MDI area and shows it; the child is
  // deleted when its sub-window closes.
  virtual QMdiSubWindow* addChildWindow(QWidget* w) = 0;
  // Minimises the program (after a location was started by a double-click).
  virtual void minimiseFrame() {}
};

}  // namespace bv
