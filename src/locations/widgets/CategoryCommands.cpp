/*
 * Creates the category browser but keeps it only if it can claim the single instance; without a
 * host the window deletes itself when closed.
 */
#include "locations/widgets/CategoryCommands.h"

#include "locations/widgets/BrowseCategories.h"
#include "shell/widgets/MdiHost.h"

namespace bv {
BrowseCategories* startBrowseCategories(Program& program, MdiHost* host) {
  auto* browser = new BrowseCategories(program);
  if (!browser->claimSingleInstance()) {
    delete browser;
    return nullptr;
  }
  if (host) {
    host->addChildWindow(browser);
  } else {
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->show();
  }
  return browser;
}

}  // namespace bv
