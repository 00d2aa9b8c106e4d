#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <limits>

#include "platform/IniFile.h"
#include "ui/WindowDecoration.h"

namespace bv {
namespace {
const QString kXPos = QStringLiteral("XPos");
const QString kYPos = QStringLiteral("YPos");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximize = QStringLiteral("Maximize");

// An MDI child's placement is relative to the area's contents, whatever the
// area is scrolled to.
QPoint scrollOffset(const QWidget* w) {
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(w))
    if (const QMdiArea* area = sub->mdiArea())
      return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
  return {};
}

qint64 distance(const QRect& a, const QRect& b) {
  const qint64 dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()));
  const qint64 dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()));
  return dx * dx + dy * dy;
}

// The screen area that holds most of the frame, or, when it is on none, the nearest one.
QRect nearestScreenArea(const QRect& frame) {
  QRect best;
  qint64 bestOverlap = 0;
  qint64 bestDistance = std::numeric_limits<qint64>::max();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    const QRect common = area.intersected(frame);
    const qint64 overlap = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
    const qint64 away = distance(area, frame);
    if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && away < bestDistance)) {
      best = area;
      bestOverlap = overlap;
      bestDistance = away;
    }
  }
  return best;
}

// The frame moved (and, when larger than the screen, made smaller) so that
// the whole window lies on one screen.
QRect keptOnScreen(QRect frame) {
  const QRect area = nearestScreenArea(frame);
  if (area.isEmpty()) return frame;
  frame.setWidth(qMin(frame.width(), area.width()));
  frame.setHeight(qMin(frame.height(), area.height()));
  frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
  frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
  return frame;
}

// Puts the top left corner of a top-level window's frame at `framePos`. Before
// the window exists on the screen, Qt takes a move as the frame's position;
// once it exists, as the frame's when the frame is known, else as the client
// area's, which is then placed inside the frame it will get.
void moveFrameTo(QWidget* w, QPoint framePos, const QMargins& frame) {
  if (w->testAttribute(Qt::WA_WState_Created) && w->frameGeometry() == w->geometry())
    framePos += QPoint(frame.left(), frame.top());
  w->move(framePos);
}

}  // namespace

void restorePlacement(QWidget* w, IniFile& ini, const QString& section) {
  if (!w || !ini.contains(section, kXPos) || !ini.contains(section, kYPos)) return;
  bool okX = false, okY = false, okW = false, okH = false;
  const int x = ini.value(section, kXPos).toInt(&okX);
  const int y = ini.value(section, kYPos).toInt(&okY);
  const int width = ini.value(section, kWidth).toInt(&okW);
  const int height = ini.value(section, kHeight).toInt(&okH);
  const bool sized = okW && okH && width > 0 && height > 0;
  if (w->isWindow()) {
    if (okX && okY) {
      // XPos and YPos are the frame's corner, Width and Height the client area's size.
      const QMargins frame = frameMargins(w);
      const QSize size = sized ? QSize(width, height) : w->size();
      const QRect onScreen = keptOnScreen(QRect(QPoint(x, y), size.grownBy(frame)));
      w->resize(onScreen.size().shrunkBy(frame));
      moveFrameTo(w, onScreen.topLeft(), frame);
    } else if (sized) {
      w->resize(width, height);
    }
  } else {
    if (okX && okY) w->move(QPoint(x, y) - scrollOffset(w));
    if (sized) w->resize(width, height);
  }
  if (iniFlag(ini.value(section, kMaximize)))
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void savePlacement(const QWidget* w, IniFile& ini, const QString& section) {
  if (!w || w->isHidden() || !w->isVisible() || w->isMinimized() || w->isMaximized()) return;
  QPoint pos = w->pos();  // a top-level window's frame corner, a child's place in its parent
  if (w->isWindow()) {
    // A window closed before the window manager has shown it has no known
    // frame yet: its corner would be the client area's. Its placement stays as stored.
    const QWindow* handle = w->windowHandle();
    if (handle && !handle->isExposed() && w->frameGeometry() == w->geometry() &&
        !measuredFrameMargins(w).isNull())
      return;
  } else {
    pos += scrollOffset(w);
  }
  ini.setValue(section, kXPos, QString::number(pos.x()));
  ini.setValue(section, kYPos, QString::number(pos.y()));
  ini.setValue(section, kWidth, QString::number(w->width()));
  ini.setValue(section, kHeight, QString::number(w->height()));
  ini.setValue(section, kMaximize, QStringLiteral("No"));
}

}  // namespace bv
