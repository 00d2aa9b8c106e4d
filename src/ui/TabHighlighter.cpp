#include "ui/TabHighlighter.h"

#include <QTabBar>
#include <QTabWidget>

namespace bv {
namespace {
void paintTabs(QTabWidget* tabs) {
  QTabBar* bar = tabs->tabBar();
  if (bar->isHidden() && tabs->isVisible()) return;
  for (int i = 0; i < bar->count(); ++i)
    // An invalid colour gives the tab bar's normal text colour back.
    bar->setTabTextColor(i, i == bar->currentIndex() ? QColor() : kUnselectedTabColor);
}
}  // namespace

void installTabHighlighter(QTabWidget* tabs) {
  if (!tabs) return;
  paintTabs(tabs);
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int) { paintTabs(tabs); });
}

}  // namespace bv
