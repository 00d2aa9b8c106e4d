#include "app/FrameCommands.h"

#include "clipboard/widgets/ClipboardMonitorWindow.h"
#include "locations/widgets/CategoryBrowser.h"
#include "platform/Clock.h"
#include "platform/widgets/QtClipboardWatch.h"
#include "shell/widgets/LocationBrowserPlaceholder.h"
#include "shell/widgets/MainFrame.h"
#include "ui/OpenWindow.h"
#include "ui/ProcedureNames.h"
#include "validator/widgets/ValidateAllLinks.h"

namespace bv {

void installFrameCommands(MainFrame& frame) {
  frame.setCommand(procedure::BrowseBRENVOLT, [&frame] {
    openSingleInstance(new LocationBrowserPlaceholder(frame.program()), &frame);
  });
  frame.setCommand(procedure::BrowseCategories,
                   [&frame] { openSingleInstance(new CategoryBrowser(frame.program()), &frame); });
  frame.setCommand(procedure::ValidateAllLinks,
                   [&frame] { ValidateAllLinks(frame.program(), &frame); });
  frame.setCommand(procedure::MonitorClipboard, [&frame] {
    static const SystemClock clock;
    openSingleInstance(
        new ClipboardMonitorWindow(frame.program(), std::make_unique<QtClipboardWatch>(), clock),
        &frame);
  });
}

}  // namespace bv
