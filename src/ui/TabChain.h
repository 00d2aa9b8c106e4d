#pragma once
// A window's tab order, given as the list of its controls in the order the
// window lists them (widgets made in another order would otherwise be reached
// in the order they were made).
#include <QList>

class QWidget;

namespace bv {

void setTabChain(const QList<QWidget*>& controls);

}  // namespace bv
