#include "shell/widgets/LocationBrowserPlaceholder.h"

#include "shell/widgets/ShellIcons.h"

namespace bv {

LocationBrowserPlaceholder::LocationBrowserPlaceholder(Program& program, QWidget* parent)
    : ProcedureWindow(program, QStringLiteral("BrowseBRENVOLT"), parent) {
  setWindowTitle(QStringLiteral("Browse Locations"));
  setWindowIcon(shellIcon(QStringLiteral("goworld")));
  resize(640, 400);
}

}  // namespace bv
