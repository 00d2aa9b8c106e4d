#include "transfer/widgets/NewCategoryForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/RecordFields.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"
#include "ui/TabHighlighter.h"

namespace bv {

NewCategoryForm::NewCategoryForm(WindowSession& session, CategoriesFile& categories,
                                 QWidget* parent)
    : RecordForm(session, procedure::UpdateCategoriesNoMDI, Request::Insert, parent),
      categories_(categories),
      name_(new QLineEdit(this)),
      description_(new QPlainTextEdit) {
  // An ordinary window over the question, not a child of the frame.
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Category Will Be Added"));
  name_->setObjectName(QStringLiteral("Category"));
  name_->setMaxLength(fieldWidth<CategoryRecord>("Category"));
  auto* prompt = new QLabel(QStringLiteral("&Category:"), this);
  prompt->setBuddy(name_);
  auto* sheet = new QTabWidget(this);
  description_->setObjectName(QStringLiteral("Description"));
  addMemoTab(sheet, QStringLiteral("General"), QStringLiteral("&Description:"), description_,
             fieldWidth<CategoryRecord>("Description"));
  installTabHighlighter(sheet);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(prompt);
  top->addWidget(name_, 1);
  layout->addLayout(top);
  layout->addWidget(sheet, 1);
  layout->addWidget(okCancelButtons());
}

bool NewCategoryForm::save() {
  if (!checkRequired({{name_, QStringLiteral("\"Category\"")}})) return false;
  CategoryRecord r;
  r.Category = name_->text();
  r.Description = description_->toPlainText();
  if (!categories_.insert(r)) {  // a duplicate shows the duplicate-key message
    name_->setFocus();
    return false;
  }
  // Reached only after a successful insert; a failed save leaves category_ as it was.
  category_ = r;
  return true;
}

bool NewCategoryForm::hasChanges() {
  // Nothing is trimmed here, so a single space in either entry already counts as a change.
  return !name_->text().isEmpty() || !description_->toPlainText().isEmpty();
}

QWidget* NewCategoryForm::firstControl() {
  return name_;
}

}  // namespace bv
