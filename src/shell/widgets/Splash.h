#pragma once
#include <QWidget>

class QTimer;

namespace bv {

// `Splash`: the program's name, logo and version over the frame. It closes
// after 3 seconds, on a click, or when it loses the focus, and then says so
// with closed() (the frame's `splashClosed`).
class Splash : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 3000;

  Splash(const QString& versionText, QWidget* frame);
  // Shows the splash over the middle of its frame and gives it the focus.
  void showCentered();
  QTimer* timer() const { return timer_; }

 signals:
  void closed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer* timer_;
  bool hadFocus_ = false;
  bool closedSent_ = false;
};

}  // namespace bv
