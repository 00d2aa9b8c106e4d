#include "app/FrameCommands.h"

#include "locations/widgets/CategoryBrowser.h"
#include "shell/widgets/LocationBrowserPlaceholder.h"
#include "shell/widgets/MainFrame.h"
#include "transfer/widgets/ExportDialog.h"
#include "ui/OpenWindow.h"
#include "ui/ProcedureNames.h"

namespace bv {

void installFrameCommands(MainFrame& frame, Launcher* launcher, const Clock* clock) {
  frame.setCommand(procedure::BrowseBRENVOLT, [&frame] {
    openSingleInstance(new LocationBrowserPlaceholder(frame.program()), &frame);
  });
  frame.setCommand(procedure::BrowseCategories,
                   [&frame] { openSingleInstance(new CategoryBrowser(frame.program()), &frame); });
  if (launcher && clock)
    frame.setCommand(procedure::Export, [&frame, launcher, clock] {
      openSingleInstance(new ExportDialog(frame.program(), *launcher, *clock), &frame);
    });
}

}  // namespace bv
