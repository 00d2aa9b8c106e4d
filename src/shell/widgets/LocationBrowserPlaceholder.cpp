/*
 * Hands the locations browser's procedure name to its base class and sets only a title, an icon
 * and a starting size.
 */
#include "shell/widgets/LocationBrowserPlaceholder.h"

#include "shell/widgets/ShellIcons.h"
#include "ui/ProcedureNames.h"

namespace bv {

LocationBrowserPlaceholder::LocationBrowserPlaceholder(Program& program, QWidget* parent)
    : ProcedureWindow(program, procedure::BrowseBRENVOLT, parent) {
  setWindowTitle(QStringLiteral("Browse Locations"));
  setWindowIcon(shellIcon(QStringLiteral("goworld")));
  resize(640, 400);
}

}  // namespace bv
