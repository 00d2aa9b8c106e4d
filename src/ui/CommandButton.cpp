// Command buttons of the windows.
#include "ui/CommandButton.h"

#include <QPushButton>

namespace bv {

// The object name loses every ampersand and space, so texts that differ only in those give the
// same name.
QPushButton* makeCommandButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(' ')) + "Button");
  b->setToolTip(tip);
  b->setStatusTip(tip);
  b->setAutoDefault(false);
  return b;
}

}  // namespace bv
