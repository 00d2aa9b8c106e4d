#pragma once
#include <QDialogButtonBox>

#include "data/Program.h"
#include "ui/ProcedureWindow.h"
#include "ui/Request.h"

namespace bv {

// The common behaviour of the forms that add, change or delete one record.
// The form is given its request when it is made; run() shows it and answers
// completed when a record was saved or deleted, cancelled otherwise. With a
// delete request no window shows: the deletion runs and run() returns.
// "&OK" (accept) saves and closes only when the save went through; "Cancel"
// and the close box (reject) first ask "Save Record" when the record was
// changed.
class RecordForm : public ProcedureWindow {
  Q_OBJECT
 public:
  RecordForm(WindowSession& session, const QString& procedureName, Request request,
             QWidget* parent = nullptr);

  Request request() const { return request_; }
  bool inserting() const { return request_ == Request::Insert; }

  // Runs the form modally and gives its response.
  Response run();
  Response response() const { return response_; }

  int exec() override;
  void accept() override;
  void reject() override;
  void done(int result) override;

 protected:
  // Takes the controls into the record and writes it; false keeps the form open.
  virtual bool save() = 0;
  // Whether the controls differ from what the form showed when it opened.
  virtual bool hasChanges() = 0;
  // The deleting steps of a delete request; true when the record was deleted.
  virtual bool deleteRecord() = 0;
  // Where the focus goes when the user goes back to the form.
  virtual QWidget* firstControl() = 0;
  // The form's "&OK" (the default) and "Cancel" buttons, wired to accept and reject.
  QDialogButtonBox* okCancelButtons();

 private:
  Request request_;
  Response response_ = Response::None;
};

}  // namespace bv
