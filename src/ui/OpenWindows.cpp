// The list of single-instance windows that are open.
#include "ui/OpenWindows.h"

#include <QWidget>

#include "ui/ProcedureWindow.h"

namespace bv {

void OpenWindows::leave(const QString& procedureName, QObject* window) {
  auto it = windows_.find(procedureName);
  // A null pointer means the window was destroyed. An entry that names another live window stays,
  // so a late leave() cannot unregister its successor.
  if (it != windows_.end() && (!it.value() || it.value() == window)) windows_.erase(it);
}

bool OpenWindows::bringForward(const QString& procedureName) const {
  auto* w = qobject_cast<QWidget*>(window(procedureName));
  if (!w) return false;
  ProcedureWindow::bringForward(w);
  return true;
}

}  // namespace bv
