/*
 * Takes one record through its insert, change or delete and turns the way that ended into a
 * Response. The buttons end in accept() or reject(), which close through done(), where the
 * response is set. A delete shows no window and bypasses done(), so exec() sets the response
 * itself.
 */
#include "ui/RecordForm.h"

#include <QPushButton>

#include "data/StandardMessages.h"

namespace bv {

RecordForm::RecordForm(WindowSession& session, const QString& procedureName, Request request,
                       QWidget* parent)
    : ProcedureWindow(session, procedureName, parent), request_(request) {}

Response RecordForm::run() {
  exec();
  return response_;
}

int RecordForm::exec() {
  if (request_ != Request::Delete) return ProcedureWindow::exec();
  const bool deleted = deleteRecord();
  response_ = deleted ? Response::Completed : Response::Cancelled;
  // No window is open to be closed here, so the dialog result is set directly.
  setResult(deleted ? Accepted : Rejected);
  return result();
}

void RecordForm::accept() {
  if (save()) done(Accepted);
}

void RecordForm::reject() {
  if (modalWindowOpenOver()) return;
  const bool editing = request_ == Request::Insert || request_ == Request::Change;
  if (editing && hasChanges()) {
    switch (messages().show(msg::saveRecord())) {
      case Button::Yes:
        // If save() fails, accept() closes nothing, and the return keeps the form open instead of
        // falling through to done(Rejected).
        accept();
        return;
      case Button::No:
        break;
      default:  // back to the form
        if (QWidget* first = firstControl()) first->setFocus(Qt::OtherFocusReason);
        return;
    }
  }
  done(Rejected);
}

void RecordForm::done(int result) {
  // Set before the base class closes the window, so code that runs during the closing already
  // reads the final response().
  response_ = result == Accepted ? Response::Completed : Response::Cancelled;
  ProcedureWindow::done(result);
}

QDialogButtonBox* RecordForm::okCancelButtons() {
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("CancelButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &RecordForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &RecordForm::reject);
  return buttons;
}

}  // namespace bv
