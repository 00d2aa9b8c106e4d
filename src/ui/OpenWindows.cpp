// The program's list of single-instance windows.
#include "ui/OpenWindows.h"

#include "data/Program.h"

namespace bv {

OpenWindows& OpenWindows::of(Program& program) {
  if (auto* list = program.findChild<OpenWindows*>(QString(), Qt::FindDirectChildrenOnly))
    return *list;
  return *new OpenWindows(&program);
}

void OpenWindows::leave(const QString& procedureName, QObject* window) {
  auto it = windows_.find(procedureName);
  if (it != windows_.end() && (!it.value() || it.value() == window)) windows_.erase(it);
}

}  // namespace bv
