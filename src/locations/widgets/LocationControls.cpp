// The controls of a location's fields.
#include "locations/widgets/LocationControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "locations/LocationFormRules.h"
#include "ui/ListViews.h"

namespace bv {
namespace {

const FieldDesc& described(const QString& name) {
  return LocationRecord::table().field(name);
}

}  // namespace

QLineEdit* fieldEntry(QWidget* parent, const QString& field, bool tip, int widest) {
  const FieldDesc& f = described(field);
  auto* e = new QLineEdit(parent);
  e->setObjectName(field);
  e->setMaxLength(f.isText() ? std::min(f.width, widest) : widest);
  e->setStatusTip(f.description);
  if (tip) e->setToolTip(f.description);
  return e;
}

QPlainTextEdit* fieldMemo(QWidget* parent, const QString& field) {
  const FieldDesc& f = described(field);
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(field);
  m->setStatusTip(f.description);
  m->setTabChangesFocus(true);
  limitMemo(m, f.width);
  return m;
}

void addPromptedRow(QFormLayout* form, const QString& prompt, QWidget* field) {
  auto* label = new QLabel(prompt, field->parentWidget());
  label->setBuddy(field);
  form->addRow(label, field);
}

QComboBox* categoryChoice(QWidget* parent, CategoriesFile& categories) {
  const FieldDesc& f = described(QStringLiteral("Category"));
  auto* category = new QComboBox(parent);
  category->setObjectName(QStringLiteral("Category"));
  category->setEditable(true);
  category->setInsertPolicy(QComboBox::NoInsert);
  category->lineEdit()->setMaxLength(f.width);
  category->setStatusTip(f.description);
  for (const CategoryRecord& c : fileableCategories(categories)) category->addItem(c.Category);
  category->setCurrentIndex(-1);
  return category;
}

QPushButton* categoryBrowseButton(QWidget* parent) {
  auto* browse = new QPushButton(QStringLiteral("&Browse"), parent);
  browse->setObjectName(QStringLiteral("BrowseButton"));
  browse->setStatusTip(QStringLiteral("Select Category"));
  browse->setAutoDefault(false);
  return browse;
}

QSpinBox* ratingSpin(QWidget* parent) {
  auto* rating = new QSpinBox(parent);
  rating->setObjectName(QStringLiteral("Rating"));
  rating->setRange(0, 10);
  rating->setSingleStep(1);
  rating->setSpecialValueText(QStringLiteral(" "));  // zero shows blank
  rating->setStatusTip(described(QStringLiteral("Rating")).description);
  return rating;
}

}  // namespace bv
