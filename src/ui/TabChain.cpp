/*
 * Chains each neighbouring pair of controls; a list shorter than two changes nothing.
 */
#include "ui/TabChain.h"

#include <QWidget>

namespace bv {

void setTabChain(const QList<QWidget*>& controls) {
  for (qsizetype i = 1; i < controls.size(); ++i)
    QWidget::setTabOrder(controls[i - 1], controls[i]);
}

}  // namespace bv
