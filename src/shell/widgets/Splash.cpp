/*
 * Shows a frameless panel over its parent and brings its endings together in close(). The timeout,
 * a mouse click and the loss of activation all reach closeEvent(), which stops the timer and emits
 * closed() once. The countdown begins in showCentered(), not on construction.
 */
#include "shell/widgets/Splash.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/widgets/ShellIcons.h"

namespace bv {

Splash::Splash(const QString& versionText, QWidget* frame)
    : QWidget(frame, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Splash"));
  // The window deletes itself after closing, so it must be created with new, and a plain pointer
  // to it dangles afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Splash"));

  auto* box = new QFrame(this);
  box->setFrameShape(QFrame::Panel);
  box->setFrameShadow(QFrame::Raised);
  box->setLineWidth(2);
  box->setStyleSheet(QStringLiteral("QFrame { background: #fdfcf6; }"));

  auto* logo = new QLabel(box);
  logo->setPixmap(shellIcon(QStringLiteral("brenvolt")).pixmap(96, 96));
  logo->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(QStringLiteral("Brenvolt 2000"), box);
  QFont big = name->font();
  // A 9 point default font, for example, becomes 22 points.
  big.setPointSize(big.pointSize() * 2 + 4);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QStringLiteral("Version ") + versionText.trimmed(), box);
  version->setObjectName(QStringLiteral("versionLine"));
  version->setAlignment(Qt::AlignCenter);

  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(40, 24, 40, 24);
  inner->setSpacing(12);
  inner->addWidget(logo);
  inner->addWidget(name);
  inner->addWidget(version);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(box);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(kShowMs);
  connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

void Splash::showCentered() {
  adjustSize();
  if (QWidget* frame = parentWidget()) {
    const QRect f = frame->frameGeometry();
    // Needs the final size from adjustSize(). With the frame's centre at (500, 400) and a splash
    // of 301 by 201, the local centre is (150, 100) and the window moves to (350, 300).
    move(f.center() - rect().center());
  }
  show();
  raise();
  activateWindow();
  timer_->start();
}

void Splash::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) close();
}

void Splash::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) close();
}

void Splash::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // A deactivation counts only after the window has been active once, so activation changes during
  // showing do not close it early.
  if (isActiveWindow())
    hadFocus_ = true;
  else if (hadFocus_)
    close();  // the splash closes when it loses the focus
}

void Splash::closeEvent(QCloseEvent* event) {
  event->accept();
  timer_->stop();
  // Deletion is deferred, so close() can arrive again before the object is gone; the flag keeps
  // listeners from hearing the signal twice.
  if (!closedSent_) {
    closedSent_ = true;
    emit closed();
  }
}

}  // namespace bv
