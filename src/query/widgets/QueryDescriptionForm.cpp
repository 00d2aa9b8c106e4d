// The description form of a saved query: its prompt, the entry and the write.
#include "query/widgets/QueryDescriptionForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/RecordFields.h"
#include "data/StandardMessages.h"
#include "ui/ProcedureNames.h"

namespace bv {

QueryDescriptionForm::QueryDescriptionForm(WindowSession& session, SavedQueriesFile& queries,
                                           Request request, SavedQueryRecord stored,
                                           const QString& expression, QWidget* parent)
    : RecordForm(session, procedure::QueryDescription, request, parent),
      queries_(queries),
      asRead_(std::move(stored)),
      query_(asRead_),
      description_(new QLineEdit(this)) {
  query_.Expression = expression;
  setWindowTitle(inserting() ? QStringLiteral("Add New Query")
                             : QStringLiteral("Change Existing Query"));
  auto* hint = new QLabel(inserting() ? QStringLiteral("Enter a description for the new query.")
                                      : QStringLiteral("Enter a new description for the query or "
                                                       "press OK to accept the existing "
                                                       "description."),
                          this);
  hint->setWordWrap(true);
  description_->setObjectName(QStringLiteral("Description"));
  description_->setMaxLength(fieldWidth<SavedQueryRecord>("Description"));
  description_->setText(query_.Description);
  auto* prompt = new QLabel(QStringLiteral("Query Description:"), this);
  prompt->setBuddy(description_);
  QDialogButtonBox* buttons = okCancelButtons();
  const std::pair<const char*, const char*> tips[] = {
      {"OkButton", "Accept Description and Save Query"},
      {"CancelButton", "Cancel Save and Go Back to Editing Query"}};
  for (const auto& [name, tip] : tips) {
    auto* b = buttons->findChild<QPushButton*>(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setStatusTip(QString::fromLatin1(tip));
  }
  auto* row = new QHBoxLayout;
  row->addWidget(prompt);
  row->addWidget(description_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addLayout(row);
  layout->addWidget(buttons);
  resize(420, sizeHint().height());
}

bool QueryDescriptionForm::save() {
  if (!checkRequired({{description_, QStringLiteral("Query Description")}})) return false;
  SavedQueryRecord q = query_;
  q.Description = description_->text();
  const bool saved = inserting() ? queries_.insert(q) : queries_.update(q, &asRead_);
  if (!saved) {  // a description already taken shows the duplicate-key message
    description_->setFocus();
    return false;
  }
  query_ = q;
  return true;
}

bool QueryDescriptionForm::deleteRecord() {
  if (program().messages().show(msg::confirmDelete()) != Button::Yes) return false;
  return queries_.remove(asRead_);
}

QWidget* QueryDescriptionForm::firstControl() {
  return description_;
}

}  // namespace bv
