// The frames of top-level windows, and the room a title needs in its title bar.
#include "ui/WindowDecoration.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace bv {
namespace {

QFont titleFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);  // most window managers draw the title in bold
  return font;
}

// The height of a title bar: a line of the title's text with some room.
int titleBarHeight() {
  return QFontMetrics(titleFont()).height() + 10;
}

QMargins marginsOf(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return {};
  const QRect inner = w->geometry();
  const QRect outer = w->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

QMargins measuredFrameMargins(const QWidget* except) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == except || w->windowFlags().testFlag(Qt::FramelessWindowHint)) continue;
    if (const QMargins m = marginsOf(w); !m.isNull()) return m;
  }
  return {};
}

QMargins frameMargins(const QWidget* w) {
  if (const QMargins own = marginsOf(w); !own.isNull()) return own;
  if (const QMargins other = measuredFrameMargins(w); !other.isNull()) return other;
  return {4, titleBarHeight(), 4, 4};  // a guess: a thin border and a title bar
}

int widthForTitle(const QWidget* w, const QString& title) {
  const QMargins frame = frameMargins(w);
  const QFontMetrics metrics(titleFont());
  // Beside the text: the window's icon and three buttons, each about as wide
  // as the title bar is high, and a little room at both ends of the text.
  const int button = qMax(frame.top(), titleBarHeight());
  return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.averageCharWidth() +
         frame.left() + frame.right();
}

}  // namespace bv
