#include "ui/ProcedureWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "data/Program.h"
#include "data/StandardMessages.h"
#include "ui/FrameStatusTips.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowSession.h"

namespace bv {
namespace {

bool isEmptyControl(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().trimmed().isEmpty();
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->currentText().trimmed().isEmpty();
  if (auto* text = qobject_cast<QTextEdit*>(control))
    return text->toPlainText().trimmed().isEmpty();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    return plain->toPlainText().trimmed().isEmpty();
  return false;
}

// Shows the tab pages that hold the control, so that it can take the focus.
void revealControl(QWidget* control) {
  QWidget* child = control;
  for (QWidget* p = control->parentWidget(); p; child = p, p = p->parentWidget()) {
    if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
        const int i = tabs->indexOf(child);
        if (i >= 0) tabs->setCurrentIndex(i);
      }
    }
    if (p->isWindow()) break;
  }
}

}  // namespace

ProcedureWindow::ProcedureWindow(WindowSession& session, const QString& procedureName,
                                 QWidget* parent)
    : QDialog(parent), session_(session), program_(session.program), procedureName_(procedureName) {
  setObjectName(procedureName);
  showStatusTipsInFrame(this);
  // A fatal message ends the program at once: keep this window's placement.
  connect(&program_, &Program::aboutToHalt, this, [this] { savePlacementNow(); });
}

MessageService& ProcedureWindow::messages() {
  return session_.messages;
}

ProcedureWindow::~ProcedureWindow() {
  leaveOpenWindows();
}

QWidget* ProcedureWindow::placementWidget() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

bool ProcedureWindow::claimSingleInstance() {
  OpenWindows& open = session_.openWindows;
  if (QObject* other = open.window(procedureName_); other && other != this) {
    if (auto* w = qobject_cast<QWidget*>(other)) bringForward(w);
    return false;
  }
  open.enter(procedureName_, this);
  registered_ = true;
  return true;
}

void ProcedureWindow::leaveOpenWindows() {
  if (!registered_) return;
  registered_ = false;
  session_.openWindows.leave(procedureName_, this);
}

void ProcedureWindow::bringForward(QWidget* w) {
  if (!w) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    if (sub->isMinimized()) sub->showNormal();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    w = sub->window();
  }
  if (w->isMinimized()) w->showNormal();
  w->raise();
  w->activateWindow();
}

bool ProcedureWindow::checkRequired(
    const std::vector<std::pair<QWidget*, QString>>& controlsWithPrompts) {
  for (const auto& [control, prompt] : controlsWithPrompts) {
    if (!control || !control->isEnabled() || !isEmptyControl(control)) continue;
    messages().show(msg::missingInformation(prompt));
    revealControl(control);
    control->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void ProcedureWindow::restorePlacementOnce() {
  if (restored_) return;
  restored_ = true;
  if (!placementEnabled_) return;
  QWidget* target = placementWidget();
  restorePlacement(target, program_.positionIni(), procedureName_);
  if (target != this) {
    // Follow the sub-window's own moves and resizes.
    watchedFrame_ = target;
    target->installEventFilter(this);
  }
}

void ProcedureWindow::savePlacementNow() {
  if (!placementEnabled_ || !restored_) return;
  savePlacement(placementWidget(), program_.positionIni(), procedureName_);
}

void ProcedureWindow::writePlacements() {
  // Only a changed POSITION.INI is written; a failed write is tried again at the next close
  // and at exit. After a restore the restored file stays as it is.
  if (program_.savesIniFiles()) program_.positionIni().save();
}

void ProcedureWindow::setVisible(bool visible) {
  // A top-level window is placed before it is created: only then does Qt
  // take the stored corner as the frame's and ask the window manager for it.
  if (visible && isWindow() && !testAttribute(Qt::WA_WState_Created)) restorePlacementOnce();
  QDialog::setVisible(visible);
}

void ProcedureWindow::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    closing_ = false;  // a modal dialog may be shown again after it closed
    restorePlacementOnce();
  }
  QDialog::showEvent(event);
}

void ProcedureWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (savePlacementOnMove_ && !closing_ && placementWidget() == this) savePlacementNow();
}

void ProcedureWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (savePlacementOnMove_ && !closing_ && placementWidget() == this) savePlacementNow();
}

bool ProcedureWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedFrame_ && savePlacementOnMove_ && !closing_ &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    savePlacementNow();
  return QDialog::eventFilter(watched, event);
}

bool ProcedureWindow::modalWindowOpenOver() const {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this) return false;
  // A modal window that this one was opened from is not over it.
  for (const QObject* o = parent(); o; o = o->parent())
    if (o == modal) return false;
  return true;
}

void ProcedureWindow::closeEvent(QCloseEvent* event) {
  if (modalWindowOpenOver()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ProcedureWindow::reject() {
  if (!modalWindowOpenOver()) QDialog::reject();
}

void ProcedureWindow::done(int result) {
  if (!closing_) {
    closing_ = true;
    savePlacementNow();
    writePlacements();
    leaveOpenWindows();
  }
  QDialog::done(result);
  // A window that closes itself inside the MDI area takes its sub-window along.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isVisible())
    sub->close();
}

}  // namespace bv
