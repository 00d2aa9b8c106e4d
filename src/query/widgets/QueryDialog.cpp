// The query dialog: its rows of conditions, the manual entry and the check at "&Finish".
#include "query/widgets/QueryDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/Program.h"
#include "query/Query.h"
#include "query/QueryFields.h"
#include "query/QueryMessages.h"
#include "ui/CommandButton.h"
#include "ui/ProcedureNames.h"

namespace bv {
// Lets the user build an expression from condition rows or type it, and closes with it once it
// compiles. Changes in a row's controls end in updateExpression(), which rebuilds the read-only
// line from rows(). The checked state of manual_ is the only record of the mode: expression()
// reads typed_ when it is on and the rows when it is off, and finish() and ask() both take their
// text from there. rows_ holds plain pointers to widgets owned by rowsBox_, so a row leaving the
// vector must have its widgets deleted too.
QueryDialog::QueryDialog(WindowSession& session, const QString& current, QWidget* parent)
    : ProcedureWindow(session, procedure::QueryWizard, parent) {
  setWindowTitle(QStringLiteral("Query Wizard"));

  auto* group = new QGroupBox(QStringLiteral("Current Query"), this);
  // Made without a parent because setWidget() below hands it to the scroll area, which then owns
  // it.
  rowsBox_ = new QWidget;
  grid_ = new QGridLayout(rowsBox_);
  grid_->setColumnStretch(3, 1);
  auto* scroll = new QScrollArea(group);
  scroll->setWidgetResizable(true);
  scroll->setWidget(rowsBox_);
  current_ = new QLineEdit(group);
  current_->setObjectName(QStringLiteral("Expression"));
  current_->setReadOnly(true);
  typed_ = new QLineEdit(group);
  typed_->setObjectName(QStringLiteral("ManualEntry"));
  // QLineEdit applies this limit to setText() as well as to typing, so it also holds for `current`
  // and for text taken over from the rows.
  typed_->setMaxLength(kMaxQueryLength);
  typed_->setPlaceholderText(QStringLiteral("Rating >= 8 AND Location CONTAINS 'news'"));
  typed_->hide();
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(
      new QLabel(QStringLiteral("Add conditions by pressing the AND or OR buttons."), group));
  groupLayout->addWidget(scroll, 1);
  groupLayout->addWidget(current_);
  groupLayout->addWidget(typed_);

  andButton_ = makeCommandButton(QStringLiteral("&AND"),
                                 QStringLiteral("Add a New AND Query Element"), this);
  orButton_ =
      makeCommandButton(QStringLiteral("O&R"), QStringLiteral("Add a New OR Query Element"), this);
  deleteButton_ =
      makeCommandButton(QStringLiteral("&Delete"), QStringLiteral("Delete Query Element"), this);
  manual_ = makeCommandButton(QStringLiteral("&Manual"),
                              QStringLiteral("Manually Enter Query Criteria"), this);
  manual_->setCheckable(true);
  auto* finishButton = makeCommandButton(QStringLiteral("&Finish"),
                                         QStringLiteral("Finish the Wizard and Run Query"), this);
  finishButton->setDefault(true);
  auto* cancel = makeCommandButton(QStringLiteral("Cancel"),
                                   QStringLiteral("Cancel Changes and Exit Wizard"), this);
  // clicked() carries a bool that a direct connection would pass to addRow() as orJoin; the
  // lambdas fix the value instead.
  connect(andButton_, &QPushButton::clicked, this, [this] { addRow(false); });
  connect(orButton_, &QPushButton::clicked, this, [this] { addRow(true); });
  connect(deleteButton_, &QPushButton::clicked, this, &QueryDialog::deleteRow);
  connect(manual_, &QPushButton::toggled, this, &QueryDialog::setManual);
  connect(finishButton, &QPushButton::clicked, this, &QueryDialog::finish);
  connect(cancel, &QPushButton::clicked, this, &QueryDialog::reject);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {andButton_, orButton_, deleteButton_, manual_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(finishButton);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addLayout(buttons);
  resize(640, 320);

  addRow(false);
  if (!current.trimmed().isEmpty()) {
    // Checking the button runs setManual(true) at once, which fills typed_ from the rows. The
    // current text must therefore be set afterwards, or it would be overwritten.
    manual_->setChecked(true);
    typed_->setText(current);
  }
}

QueryDialog::~QueryDialog() = default;

QueryAnswer QueryDialog::ask(WindowSession& session, QWidget* parent, const QString& current) {
  QueryDialog dialog(session, current, parent);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  return {confirmed, confirmed ? dialog.expression() : current};
}

bool QueryDialog::manual() const {
  return manual_->isChecked();
}

void QueryDialog::addRow(bool orJoin) {
  Row row{};
  row.orJoin = orJoin;
  row.join = new QLabel(orJoin ? QStringLiteral("OR") : QStringLiteral("AND"), rowsBox_);
  row.field = new QComboBox(rowsBox_);
  // Two prompts are those of a location's field and of its category's ("Category",
  // "Description"): the tip names the field.
  for (const QueryField& f : queryFields()) {
    // The qualified name is the item's data, and rows() and fieldChanged() identify the field by
    // it, so two equal prompts stay distinct.
    row.field->addItem(f.prompt, f.qualified());
    row.field->setItemData(row.field->count() - 1, f.qualified(), Qt::ToolTipRole);
  }
  row.op = new QComboBox(rowsBox_);
  // The list index is cast to QueryOperator in rows() and fieldChanged(), so these texts must stay
  // in the order of that enum.
  row.op->addItems(queryOperatorTexts());
  row.value = new QLineEdit(rowsBox_);
  row.choice = new QComboBox(rowsBox_);
  const int n = rowCount();
  const QString suffix = QString::number(n + 1);
  row.field->setObjectName(QStringLiteral("Field") + suffix);
  row.op->setObjectName(QStringLiteral("Operator") + suffix);
  row.value->setObjectName(QStringLiteral("Value") + suffix);
  row.choice->setObjectName(QStringLiteral("Choice") + suffix);
  rows_.push_back(row);
  Row& added = rows_.back();
  QComboBox* field = added.field;
  // The lambda keeps the combo box pointer and searches for its row, because a Row reference would
  // go stale when rows_ grows or an earlier row is erased.
  connect(field, &QComboBox::currentIndexChanged, this, [this, field] {
    for (Row& r : rows_)
      if (r.field == field) fieldChanged(r);
  });
  connect(added.op, &QComboBox::currentIndexChanged, this, [this, field] {
    for (Row& r : rows_)
      if (r.field == field) fieldChanged(r);
  });
  connect(added.value, &QLineEdit::textChanged, this, &QueryDialog::updateExpression);
  connect(added.choice, &QComboBox::currentIndexChanged, this, &QueryDialog::updateExpression);
  // The field list was filled before its signal was connected, so the new row's value controls
  // have to be set up by hand here.
  fieldChanged(added);
  layoutRows();
  added.field->setFocus();
}

void QueryDialog::deleteRow() {
  if (rows_.empty()) return;
  size_t at = rows_.size() - 1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    for (QWidget* w : {static_cast<QWidget*>(r.field), static_cast<QWidget*>(r.op),
                       static_cast<QWidget*>(r.value), static_cast<QWidget*>(r.choice)})
      if (w->hasFocus()) at = i;
  }
  // A copy, since erase() moves the later rows down and a reference would then name another row's
  // widgets.
  const Row r = rows_[at];
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
  for (QWidget* w :
       {static_cast<QWidget*>(r.join), static_cast<QWidget*>(r.field), static_cast<QWidget*>(r.op),
        static_cast<QWidget*>(r.value), static_cast<QWidget*>(r.choice)})
    w->deleteLater();
  layoutRows();
}

void QueryDialog::fieldChanged(Row& row) {
  const QueryField* f = findQueryField(row.field->currentData().toString());
  const bool choice = f && f->kind == QueryFieldKind::Choice;
  // Emptying the list also marks the row as no choice field: rows() takes the value from this list
  // whenever it has entries.
  row.choice->clear();
  if (choice) row.choice->addItems(f->choices);
  row.value->setVisible(!choice);
  row.choice->setVisible(choice);
  row.value->setPlaceholderText(f && f->kind == QueryFieldKind::Date ? QStringLiteral("YYYY-MM-DD")
                                                                     : QString());
  // Ten characters are the length of a YYYY-MM-DD date; the same limit serves the other kinds that
  // are not text, and a field that is not found.
  row.value->setMaxLength(f && f->isText() ? f->size : 10);
  const bool takesValue = operatorTakesValue(static_cast<QueryOperator>(row.op->currentIndex()));
  row.value->setEnabled(takesValue);
  row.choice->setEnabled(takesValue);
  updateExpression();
}

void QueryDialog::layoutRows() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int r = static_cast<int>(i);
    Row& row = rows_[i];
    // The first row has nothing before it to join. When it is deleted, the next row moves up and
    // its label is hidden here.
    row.join->setVisible(i > 0);
    grid_->addWidget(row.join, r, 0);
    grid_->addWidget(row.field, r, 1);
    grid_->addWidget(row.op, r, 2);
    grid_->addWidget(row.value, r, 3);
    // Shares column 3 with the value; fieldChanged() shows just one of the two.
    grid_->addWidget(row.choice, r, 3);
  }
  grid_->setRowStretch(static_cast<int>(rows_.size()), 1);
  updateExpression();
}

std::vector<QueryRow> QueryDialog::rows() const {
  std::vector<QueryRow> out;
  for (const Row& r : rows_) {
    QueryRow q;
    q.orJoin = r.orJoin;
    q.field = r.field->currentData().toString();
    q.op = static_cast<QueryOperator>(r.op->currentIndex());
    // The count matters because isVisible() is false for every control until the dialog is shown,
    // as when the constructor adds the first row.
    q.value =
        r.choice->isVisible() || r.choice->count() > 0 ? r.choice->currentText() : r.value->text();
    out.push_back(q);
  }
  return out;
}

void QueryDialog::updateExpression() {
  current_->setText(queryExpression(rows()));
}

void QueryDialog::setManual(bool on) {
  if (manual_->isChecked() != on) manual_->setChecked(on);  // toggled() comes back here
  // Only a switch from off to on refills the text, so calling this again while manual entry is on
  // keeps what was typed. isHidden() also works before the dialog is shown, when isVisible() would
  // be false either way.
  if (on && typed_->isHidden()) typed_->setText(queryExpression(rows()));
  typed_->setVisible(on);
  current_->setVisible(!on);
  rowsBox_->setEnabled(!on);
  for (QPushButton* b : {andButton_, orButton_, deleteButton_}) b->setEnabled(!on);
  if (on) typed_->setFocus();
}

QString QueryDialog::expression() const {
  return manual() ? typed_->text().trimmed() : queryExpression(rows());
}

void QueryDialog::finish() {
  const CompiledQuery q = compileQuery(expression());
  if (!q.ok()) {
    messages().show(msg::invalidQuery(q.error->message));
    if (manual()) {
      typed_->setFocus();
      // The error position counts from 1 and the cursor from 0: position 5 puts the cursor at 4,
      // before the fifth character. Position 0 stays at 0, and one past the end stops at the
      // text's length.
      typed_->setCursorPosition(qBound(0, q.error->position - 1, typed_->text().size()));
    }
    return;
  }
  accept();
}

}  // namespace bv
