/*
 * Passes the status tips of a top-level window on to the nearest QMainWindow among its parents,
 * since Qt stops passing such an event upwards at a window.
 */
#include "ui/FrameStatusTips.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusTipEvent>

namespace bv {
namespace {

class StatusTipsToFrame : public QObject {
 public:
  explicit StatusTipsToFrame(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Asked at every event, because the window may be put into an MDI area after the filter was
    // installed.
    if (watched != window_ || event->type() != QEvent::StatusTip || !window_->isWindow())
      return false;
    for (QWidget* w = window_->parentWidget(); w; w = w->parentWidget()) {
      if (auto* frame = qobject_cast<QMainWindow*>(w)) {
        QStatusTipEvent tip(static_cast<QStatusTipEvent*>(event)->tip());
        QCoreApplication::sendEvent(frame, &tip);
        return true;
      }
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void showStatusTipsInFrame(QWidget* window) {
  // The window is the filter's parent and deletes it.
  if (window) new StatusTipsToFrame(window);
}

void showStatusTip(QWidget* control) {
  if (!control || control->statusTip().isEmpty()) return;
  QStatusTipEvent tip(control->statusTip());
  QCoreApplication::sendEvent(control, &tip);
}

}  // namespace bv
