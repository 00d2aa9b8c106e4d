#pragma once
// The controls of a location's fields, as the location form and the
// new-location wizard both show them: each takes its field's width and its
// status-bar message from the table's description.
#include <QString>
#include <limits>

#include "data/FileManager.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace bv {

// An entry for a field with its status-bar message (also its tip when asked); it takes
// the field's width unless told fewer.
QLineEdit* fieldEntry(QWidget* parent, const QString& field, bool tip = false,
                      int widest = std::numeric_limits<int>::max());
// A multi-line text for a memo field, limited to its width.
QPlainTextEdit* fieldMemo(QWidget* parent, const QString& field);
// A row of a form: the prompt, whose letter goes to the field.
void addPromptedRow(QFormLayout* form, const QString& prompt, QWidget* field);

// The category combination box: typed, or chosen from the categories a location may be
// filed under, in their stored order, none chosen for the user.
QComboBox* categoryChoice(QWidget* parent, CategoriesFile& categories);
// "&Browse" beside it.
QPushButton* categoryBrowseButton(QWidget* parent);
// The rating, 0 to 10, blank when zero.
QSpinBox* ratingSpin(QWidget* parent);

// The controls of a location's "General" page, in the order they are shown.
struct GeneralControls {
  QLineEdit* address = nullptr;
  QLineEdit* description = nullptr;
  QComboBox* category = nullptr;
  QPushButton* browse = nullptr;
  QSpinBox* rating = nullptr;
  QLineEdit* keyword = nullptr;
  QPlainTextEdit* comments = nullptr;
  QLineEdit* userName = nullptr;
  QLineEdit* password = nullptr;

  // Takes what the controls show into the record's fields.
  void takeInto(LocationRecord& r) const;
  // The keyword rule, when the location entry is accepted: an empty keyword of a location
  // being inserted gets the address's scheme.
  void fillKeyword(bool inserting) const;
};
// Makes them on `page` in rows of `form`; with `notes`, the rating and the keyword have the
// text beside them that says what they are for.
GeneralControls addGeneralControls(QWidget* page, QFormLayout* form, CategoriesFile& categories,
                                   bool notes);

}  // namespace bv
