/*
 * Gives the frame two browse commands, which enables their menu items. The first opens a child
 * window, or deletes it unshown when it cannot claim to be the single instance.
 */
#include "shell/widgets/FrameCommands.h"

#include "locations/widgets/CategoryCommands.h"
#include "shell/widgets/BrowsePlaceholder.h"
#include "shell/widgets/MainFrame.h"

namespace bv {

void installFrameCommands(MainFrame& frame) {
  frame.setCommand(QStringLiteral("BrowseBRENVOLT"), [&frame] {
    auto* browser = new BrowsePlaceholder(frame.program());
    if (!browser->claimSingleInstance()) {
      delete browser;
      return;
    }
    frame.addChildWindow(browser);
  });
  frame.setCommand(QStringLiteral("BrowseCategories"),
                   [&frame] { startBrowseCategories(frame.program(), &frame); });
}

}  // namespace bv
