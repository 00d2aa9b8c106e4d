/*
 * Shows the categories in a modal list and hands one back. The constructor opens the categories
 * file, builds the list over it and highlights the starting row; Select and a double click both go
 * to choose(), which keeps the record and ends the window through done(). done() turns the result
 * into a Response, which run() returns once exec() is over. The file stays open for the model
 * until the destructor closes it.
 */
#include "locations/widgets/CategoryPicker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Program.h"
#include "locations/widgets/CategoryList.h"
#include "ui/ListViews.h"
#include "ui/ProcedureNames.h"

namespace bv {

CategoryPicker::CategoryPicker(WindowSession& session, Request request, const QString& startAt,
                               QWidget* parent)
    : ProcedureWindow(session, procedure::SelectCategories, parent),
      categories_(program().storage(), messages()),
      request_(request) {
  setWindowTitle(QStringLiteral("Select Category"));
  setSavePlacementOnMove(true);
  categories_.open();

  model_ = makeCategoryListModel(categories_, this);
  auto* sheet = new QTabWidget(this);
  list_ = makeCategoryList(model_, 120, sheet);

  auto* select = new QPushButton(QStringLiteral("&Select"), this);
  select->setObjectName(QStringLiteral("SelectButton"));
  select->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(select, &QPushButton::clicked, this, &CategoryPicker::choose);
  connect(cancel, &QPushButton::clicked, this, &CategoryPicker::reject);
  connect(list_, &QTableView::doubleClicked, this, &CategoryPicker::choose);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 300), 320);

  highlightRow(list_, rowAtOrAfter(*model_, categories_, startAt));
  list_->setFocus();
}

CategoryPicker::~CategoryPicker() {
  categories_.close();
}

Response CategoryPicker::run() {
  exec();
  return response_;
}

// A pick for a caller may run beside another picker; with another request a refused claim answers
// cancelled without showing the window.
int CategoryPicker::exec() {
  if (request_ != Request::Select && !claimSingleInstance()) {
    response_ = Response::Cancelled;
    return Rejected;
  }
  return ProcedureWindow::exec();
}

void CategoryPicker::choose() {
  // With no row highlighted the window stays open.
  selected_ = highlighted(list_, *model_);
  if (selected_) done(Accepted);
}

void CategoryPicker::done(int result) {
  // Clears an earlier choice, so selected() holds a record only after an accepted run.
  if (result != Accepted) selected_.reset();
  response_ = result == Accepted ? Response::Completed : Response::Cancelled;
  ProcedureWindow::done(result);
}

}  // namespace bv
