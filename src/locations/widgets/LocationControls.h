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

}  // namespace bv
