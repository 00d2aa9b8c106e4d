// The controls of a location's fields.
#include "locations/widgets/LocationControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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

// Both the width and the status message of a control come from this lookup by field name, so a
// misspelt name here is not caught by the compiler.
const FieldDesc& described(const QString& name) {
  return LocationRecord::table().field(name);
}

// A row whose prompt gives its letter to `buddy`, which stands in `field` (a row of controls).
void addRow(QFormLayout* form, const QString& prompt, QWidget* buddy, QLayout* field) {
  // A form row whose field is a layout gets no buddy by itself, so the label is made here and tied
  // to the control. Without that the prompt's letter would move the focus nowhere.
  auto* label = new QLabel(prompt, buddy->parentWidget());
  label->setBuddy(buddy);
  form->addRow(label, field);
}

// A control with the text beside it that tells what it is for.
QLayout* withNote(QWidget* control, const QString& note) {
  auto* row = new QHBoxLayout;
  row->addWidget(control);
  // The stretch of 1 gives the spare width to the note, not to the control.
  row->addWidget(new QLabel(note, control->parentWidget()), 1);
  return row;
}

}  // namespace

QLineEdit* fieldEntry(QWidget* parent, const QString& field, bool tip, int widest) {
  const FieldDesc& f = described(field);
  auto* e = new QLineEdit(parent);
  e->setObjectName(field);
  // For text the smaller limit wins: a field 60 wide with `widest` 40 takes 40 characters, and 60
  // when `widest` is left at its default. For other fields the width is not used, so a caller
  // wanting a real limit has to pass `widest`.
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
  // Tab moves on to the next control, so a tab character cannot be typed into a memo.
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
  // This has to come before lineEdit() is used below, which is null for a box that is not
  // editable.
  category->setEditable(true);
  // Otherwise Return would add the typed text to the list as a new entry.
  category->setInsertPolicy(QComboBox::NoInsert);
  category->lineEdit()->setMaxLength(f.width);
  category->setStatusTip(f.description);
  for (const CategoryRecord& c : fileableCategories(categories)) category->addItem(c.Category);
  // Qt makes the first item added to an empty box the current one. Without this reset a new
  // location would show the first category and be saved with it.
  category->setCurrentIndex(-1);
  return category;
}

QPushButton* categoryBrowseButton(QWidget* parent) {
  auto* browse = new QPushButton(QStringLiteral("&Browse"), parent);
  browse->setObjectName(QStringLiteral("BrowseButton"));
  browse->setStatusTip(QStringLiteral("Select Category"));
  // In a dialog a push button is auto-default, and Return could then press this one.
  browse->setAutoDefault(false);
  return browse;
}

QSpinBox* ratingSpin(QWidget* parent) {
  auto* rating = new QSpinBox(parent);
  rating->setObjectName(QStringLiteral("Rating"));
  rating->setRange(0, 10);
  rating->setSingleStep(1);
  // The special text stands for the minimum of the range, so this depends on the lower bound being
  // 0.
  rating->setSpecialValueText(QStringLiteral(" "));  // zero shows blank
  rating->setStatusTip(described(QStringLiteral("Rating")).description);
  return rating;
}

// Writes only the eight fields shown here and leaves the rest of the record alone, so the caller
// passes one that already holds the others. The category is taken as typed, whether or not it is
// in the list; checking it is left to the caller.
void GeneralControls::takeInto(LocationRecord& r) const {
  r.Location = address->text();
  r.Description = description->text();
  r.Category = category->currentText();
  r.Rating = rating->value();
  r.Keyword = keyword->text();
  r.Comments = memoText(comments);
  r.UserName = userName->text();
  r.Password = password->text();
}

void GeneralControls::fillKeyword(bool inserting) const {
  LocationRecord r;
  r.Location = address->text();
  r.Keyword = keyword->text();
  fillKeywordFromScheme(r, inserting);
  // Set only on a real change, because setText() moves the cursor and clears the entry's undo
  // history and modified mark.
  if (r.Keyword != keyword->text()) keyword->setText(r.Keyword);
}

GeneralControls addGeneralControls(QWidget* page, QFormLayout* form, CategoriesFile& categories,
                                   bool notes) {
  // The controls are all made before the rows, in the order they are shown, because Qt's default
  // Tab order follows creation. The page owns them; the returned struct only points to them.
  GeneralControls c;
  c.address = fieldEntry(page, QStringLiteral("Location"));
  c.description = fieldEntry(page, QStringLiteral("Description"), false, kDescriptionEntryWidth);
  c.category = categoryChoice(page, categories);
  c.browse = categoryBrowseButton(page);
  c.rating = ratingSpin(page);
  c.keyword = fieldEntry(page, QStringLiteral("Keyword"));
  c.comments = fieldMemo(page, QStringLiteral("Comments"));
  c.userName = fieldEntry(page, QStringLiteral("UserName"), true);
  c.password = fieldEntry(page, QStringLiteral("Password"), true);

  addPromptedRow(form, QStringLiteral("&Location:"), c.address);
  addPromptedRow(form, QStringLiteral("&Description:"), c.description);
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(c.category, 1);
  categoryRow->addWidget(c.browse);
  addRow(form, QStringLiteral("&Category:"), c.category, categoryRow);
  if (notes) {
    addRow(form, QStringLiteral("&Rating:"), c.rating,
           withNote(c.rating, QStringLiteral("<<-  Rate this site")));
    addRow(
        form, QStringLiteral("&Keyword:"), c.keyword,
        withNote(c.keyword, QStringLiteral("<<-  Use any additional keyword you wish to sort on")));
  } else {
    addPromptedRow(form, QStringLiteral("&Rating:"), c.rating);
    addPromptedRow(form, QStringLiteral("&Keyword:"), c.keyword);
  }
  addPromptedRow(form, QStringLiteral("Comments:"), c.comments);
  addPromptedRow(form, QStringLiteral("User Name:"), c.userName);
  addPromptedRow(form, QStringLiteral("Password:"), c.password);
  return c;
}

}  // namespace bv
