// The saved queries window: its list, and the runs through the query dialog and the
// description form.
#include "query/widgets/SavedQueriesDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/Program.h"
#include "query/QueryMessages.h"
#include "query/SavedQueries.h"
#include "query/widgets/QueryDescriptionForm.h"
#include "query/widgets/QueryDialog.h"
#include "ui/CommandButton.h"
#include "ui/ProcedureNames.h"
#include "ui/SingleKeyLocator.h"

namespace bv {

// Lists the saved queries below two fixed entries and leaves the chosen expression in chosen_,
// which ask() returns. The list and saved_ run in parallel, offset by FirstSaved, so reload()
// rebuilds both after a change to the table. New, changed and custom queries pass through
// QueryDialog and then QueryDescriptionForm, going round again with the edited text when the form
// is not completed. The table is opened here and shared with each form until the destructor closes
// it; if it does not open, the two fixed entries still work.
SavedQueriesDialog::SavedQueriesDialog(WindowSession& session, const QString& current,
                                       QWidget* parent)
    : ProcedureWindow(session, procedure::SavedQueries, parent),
      queries_(program().storage(), program().messages()),
      current_(current.trimmed()) {
  setWindowTitle(QStringLiteral("Queries"));
  available_ = queries_.open() == kOpened;

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("QueryList"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QStringLiteral("Query Description"), QStringLiteral("Query")});
  list_->header()->resizeSection(0, 200);
  installSingleKeyLocator(list_, 0);

  auto* select =
      makeCommandButton(QStringLiteral("&Select"), QStringLiteral("Run the Selected Query"), this);
  select->setDefault(true);
  new_ = makeCommandButton(QStringLiteral("&New"), QStringLiteral("Add a New Query"), this);
  change_ =
      makeCommandButton(QStringLiteral("&Change"), QStringLiteral("Edit the Selected Query"), this);
  delete_ = makeCommandButton(QStringLiteral("&Delete"),
                              QStringLiteral("Remove the Selected Query"), this);
  auto* close = makeCommandButton(QStringLiteral("Cl&ose"),
                                  QStringLiteral("Cancel Request to Select a Saved Query"), this);
  connect(select, &QPushButton::clicked, this, &SavedQueriesDialog::select);
  connect(new_, &QPushButton::clicked, this, &SavedQueriesDialog::addQuery);
  connect(change_, &QPushButton::clicked, this, &SavedQueriesDialog::changeQuery);
  connect(delete_, &QPushButton::clicked, this, &SavedQueriesDialog::deleteQuery);
  connect(close, &QPushButton::clicked, this, &SavedQueriesDialog::reject);
  // Enter reaches "&Select" as the default button; a double-click selects as well.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &SavedQueriesDialog::select);
  connect(list_, &QTreeWidget::currentItemChanged, this, &SavedQueriesDialog::updateButtons);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {select, new_, change_, delete_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(560, 300);

  // Comes last because it ends in updateButtons(), which needs the list and the buttons to exist.
  // The empty argument highlights by the current query instead of a description.
  reload({});
  list_->setFocus();
}

SavedQueriesDialog::~SavedQueriesDialog() {
  if (queries_.isOpen()) queries_.close();
}

QueryAnswer SavedQueriesDialog::ask(WindowSession& session, QWidget* parent,
                                    const QString& current) {
  SavedQueriesDialog dialog(session, current, parent);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  // After a cancel the caller gets its own text back as passed in, not the trimmed copy in
  // current_.
  return {confirmed, confirmed ? dialog.expression() : current};
}

// Re-reads the saved queries; highlights the one of that description, else the one that
// holds the query applied now, else "Custom Query...".
void SavedQueriesDialog::reload(const QString& highlight) {
  saved_ = available_ ? savedQueries(queries_) : std::vector<SavedQueryRecord>{};
  list_->clear();
  new QTreeWidgetItem(list_, {QStringLiteral("All Records")});
  new QTreeWidgetItem(list_, {QStringLiteral("Custom Query...")});
  int row = CustomQuery;
  for (size_t i = 0; i < saved_.size(); ++i) {
    const SavedQueryRecord& q = saved_[i];
    auto* item = new QTreeWidgetItem(list_, {q.Description, q.Expression});
    item->setToolTip(1, q.Expression);
    const int at = FirstSaved + static_cast<int>(i);
    // Without a description the first match wins, as `row < FirstSaved` fails after a hit: if
    // saved_[1] and saved_[3] both hold current_, row becomes 3 at the first and the second is
    // passed over.
    if (highlight.isEmpty() ? q.Expression == current_ && row < FirstSaved
                            : q.Description == highlight)
      row = at;
  }
  list_->setCurrentItem(list_->topLevelItem(row));
  updateButtons();
}

std::optional<SavedQueryRecord> SavedQueriesDialog::highlightedQuery() const {
  // saved_[0] is at list row 2. "All Records" gives 0 - 2 = -2 and no current item gives -1 - 2 =
  // -3, so both fail the range check below.
  const int row = list_->indexOfTopLevelItem(list_->currentItem()) - FirstSaved;
  if (row < 0 || row >= static_cast<int>(saved_.size())) return std::nullopt;
  // Returned as a copy, so the caller's record survives a reload() that replaces saved_.
  return saved_[static_cast<size_t>(row)];
}

void SavedQueriesDialog::updateButtons() {
  const bool onSaved = highlightedQuery().has_value();
  new_->setEnabled(available_);
  change_->setEnabled(onSaved);
  delete_->setEnabled(onSaved);
}

void SavedQueriesDialog::select() {
  switch (list_->indexOfTopLevelItem(list_->currentItem())) {
    case AllRecords:
      // The blank expression stands for no condition, so there is nothing to compile.
      chosen_.clear();
      accept();
      return;
    case CustomQuery:
      runCustomQuery();
      return;
    default:
      break;
  }
  const std::optional<SavedQueryRecord> q = highlightedQuery();
  if (!q) return;
  // Compiled before the window closes, so that a query that fails leaves the list open for another
  // choice.
  const CompiledQuery compiled = compileSavedQuery(*q);
  if (!compiled.ok()) {
    program().messages().show(msg::queryNoLongerValid(compiled.error->message, true));
    return;
  }
  chosen_ = q->Expression;
  accept();
}

void SavedQueriesDialog::runCustomQuery() {
  QString expression = current_;
  for (;;) {
    QueryDialog query(session(), expression, this);
    // Cancelling returns to the list, which stays open with nothing chosen.
    if (query.exec() != QDialog::Accepted) return;
    expression = query.expression();
    // A blank expression, or one whose exact text is already saved, runs without the question
    // about saving.
    bool known = expression.isEmpty();
    for (const SavedQueryRecord& q : saved_) known = known || q.Expression == expression;
    // The tests run left to right, so the question appears only for new text and an open table. An
    // answer other than Yes still runs the query, unsaved.
    if (known || !available_ || program().messages().show(msg::saveQueryQuestion()) != Button::Yes)
      break;
    QueryDescriptionForm form(session(), queries_, Request::Insert, {}, expression, this);
    // If the form is not completed, the loop reopens the query dialog with the text as last
    // edited.
    if (form.run() == Response::Completed) break;
  }
  chosen_ = expression;
  accept();
}

std::optional<SavedQueryRecord> SavedQueriesDialog::editAndSave(Request request,
                                                                const SavedQueryRecord& stored) {
  QString expression = stored.Expression;
  for (;;) {
    QueryDialog dialog(session(), expression, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    expression = dialog.expression();
    // `stored` goes in as it was read on each round, with the edited text beside it, because the
    // form compares against the record as read.
    QueryDescriptionForm form(session(), queries_, request, stored, expression, this);
    if (form.run() == Response::Completed) return form.query();
  }
}

void SavedQueriesDialog::addQuery() {
  if (!available_) return;
  if (auto saved = editAndSave(Request::Insert, SavedQueryRecord{})) reload(saved->Description);
}

void SavedQueriesDialog::changeQuery() {
  std::optional<SavedQueryRecord> q = highlightedQuery();
  if (!q) return;
  const CompiledQuery compiled = compileSavedQuery(*q);
  // Unlike select(), this goes on after the message, so the text can be corrected in the query
  // dialog.
  if (!compiled.ok())
    program().messages().show(msg::queryNoLongerValid(compiled.error->message, false));
  if (auto saved = editAndSave(Request::Change, *q)) reload(saved->Description);
}

void SavedQueriesDialog::deleteQuery() {
  std::optional<SavedQueryRecord> q = highlightedQuery();
  if (!q) return;
  QueryDescriptionForm form(session(), queries_, Request::Delete, *q, q->Expression, this);
  // The deleted description can no longer be highlighted, so the highlight falls back to the query
  // applied now or to "Custom Query...".
  if (form.run() == Response::Completed) reload({});
}

}  // namespace bv
