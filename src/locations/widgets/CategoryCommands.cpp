#include "locations/widgets/CategoryCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "locations/widgets/BrowseCategories.h"
#include "shell/widgets/MdiHost.h"

namespace bv {
namespace {

// The MDI area places a new child where it overlaps the others least, which
// for a large child can be mostly outside the area's view; a restored
// placement may also lie outside a frame that has become smaller. The child
// is moved back so that its top left part can be seen.
void keepInView(QMdiSubWindow* sub) {
  if (!sub || !sub->mdiArea()) return;
  const QSize view = sub->mdiArea()->viewport()->size();
  const int x = qMax(0, qMin(sub->x(), view.width() - sub->width()));
  const int y = qMax(0, qMin(sub->y(), view.height() - sub->height()));
  if (x != sub->x() || y != sub->y()) sub->move(x, y);
}

}  // namespace

BrowseCategories* startBrowseCategories(Program& program, MdiHost* host) {
  auto* browser = new BrowseCategories(program);
  if (!browser->claimSingleInstance()) {
    delete browser;
    return nullptr;
  }
  if (host) {
    keepInView(host->addChildWindow(browser));
  } else {
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->show();
  }
  return browser;
}

}  // namespace bv
