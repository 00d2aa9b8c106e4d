/*
 * Paints small icons for validation states and hands them out by reference. They are built on the
 * first call of validationIcon() rather than at program start, because a QPixmap needs the GUI
 * application to exist.
 */
#include "locations/widgets/LocationIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace bv {
namespace {

constexpr int kSize = 16;

QIcon painted(int validated) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  if (validated == 1 || validated == 2) {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (validated == 1) {
      p.setPen(QPen(QColor(0x10, 0x90, 0x30), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath tick;
      tick.moveTo(3, 8.5);
      tick.lineTo(6.5, 12);
      tick.lineTo(13, 4);
      p.drawPath(tick);
    } else {
      p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

const QIcon& validationIcon(int validated) {
  // Any state but 1 or 2, for instance 7, falls to the blank icon at index 0, so the lookup stays
  // in range.
  static const QIcon icons[] = {painted(0), painted(1), painted(2)};
  return icons[validated == 1 ? 1 : validated == 2 ? 2 : 0];
}

}  // namespace bv
