// The report wizard's pages of fields and order.
#include "reports/widgets/ReportWizardDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/CommandButton.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {

// Lets the user choose a report's fields and sort order on two pages and gives the choice back as
// a ReportDesign. The lists themselves hold the state: a field is either in available_ or in
// chosen_, add() and remove() move it across, and design() reads the result from the rows. Field
// items carry the field's control number, which fieldOfItem() turns back into an entry of
// reportFields(). Moves and page changes end in update(), which sets the buttons to match.
constexpr int kControlRole = Qt::UserRole;

// The new item has no owner until it is put into a list, which then deletes it.
QListWidgetItem* fieldItem(const ReportField& f) {
  auto* item = new QListWidgetItem(f.label);
  item->setData(kControlRole, f.control);
  return item;
}

// The result points into the lasting field list, not into the item, so it stays usable after the
// item is deleted; remove() relies on this. An item without a number reads as 0, which no field
// has, and gives null.
const ReportField* fieldOfItem(const QListWidgetItem* item) {
  if (!item) return nullptr;
  const int control = item->data(kControlRole).toInt();
  for (const ReportField& f : reportFields())
    if (f.control == control) return &f;
  return nullptr;
}

}  // namespace

ReportWizardDialog::ReportWizardDialog(WindowSession& session, QWidget* parent)
    : ProcedureWindow(session, procedure::ReportWizard, parent),
      pages_(new QStackedWidget(this)),
      available_(new QListWidget(this)),
      chosen_(new QListWidget(this)),
      orders_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Report Wizard"));
  available_->setObjectName(QStringLiteral("AvailableFields"));
  chosen_->setObjectName(QStringLiteral("ChosenFields"));
  orders_->setObjectName(QStringLiteral("SortOrders"));
  for (const ReportField& f : reportFieldsByLabel()) available_->addItem(fieldItem(f));
  // Rows must stay in the sequence of reportOrders(), because design() uses the row number as its
  // index; sorting this list would pick wrong orders.
  for (const ReportOrder& o : reportOrders()) orders_->addItem(o.name);
  // An order is current from the start, so the user can finish from the first page without seeing
  // the second.
  orders_->setCurrentRow(0);

  // Page 1: the fields.
  auto* fieldsPage = new QWidget(pages_);
  auto* grid = new QGridLayout(fieldsPage);
  grid->addWidget(new QLabel(QStringLiteral("Choose the fields to print, in the order they are "
                                            "to appear on the report."),
                             fieldsPage),
                  0, 0, 1, 3);
  auto* availableLabel = new QLabel(QStringLiteral("A&vailable fields:"), fieldsPage);
  availableLabel->setBuddy(available_);
  auto* chosenLabel = new QLabel(QStringLiteral("&Fields on the report:"), fieldsPage);
  chosenLabel->setBuddy(chosen_);
  grid->addWidget(availableLabel, 1, 0);
  grid->addWidget(chosenLabel, 1, 2);
  grid->addWidget(available_, 2, 0);
  auto* middle = new QVBoxLayout;
  addButton_ =
      makeCommandButton(QStringLiteral("&Add >"), QStringLiteral("Print this field"), fieldsPage);
  removeButton_ = makeCommandButton(QStringLiteral("< &Remove"),
                                    QStringLiteral("Leave this field out"), fieldsPage);
  middle->addStretch();
  middle->addWidget(addButton_);
  middle->addWidget(removeButton_);
  middle->addStretch();
  grid->addLayout(middle, 2, 1);
  grid->addWidget(chosen_, 2, 2);
  pages_->addWidget(fieldsPage);

  // Page 2: the order.
  auto* orderPage = new QWidget(pages_);
  auto* orderLayout = new QVBoxLayout(orderPage);
  auto* orderLabel = new QLabel(QStringLiteral("&Sort the report by:"), orderPage);
  orderLabel->setBuddy(orders_);
  orderLayout->addWidget(orderLabel);
  orderLayout->addWidget(orders_);
  pages_->addWidget(orderPage);

  back_ = makeCommandButton(QStringLiteral("< &Back"), QStringLiteral("Goto Previous Page"), this);
  next_ = makeCommandButton(QStringLiteral("&Next >"), QStringLiteral("Goto Next Page"), this);
  finish_ = makeCommandButton(QStringLiteral("&Finish"), QStringLiteral("Print the report"), this);
  auto* cancel = makeCommandButton(QStringLiteral("Cancel"),
                                   QStringLiteral("Leave the wizard without a report"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {back_, next_, finish_, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  // Connected after the buttons are made: a change of row calls update(), which uses them, and the
  // setCurrentRow() below already sets that off.
  connect(addButton_, &QPushButton::clicked, this, &ReportWizardDialog::add);
  connect(removeButton_, &QPushButton::clicked, this, &ReportWizardDialog::remove);
  connect(available_, &QListWidget::itemDoubleClicked, this, &ReportWizardDialog::add);
  connect(chosen_, &QListWidget::itemDoubleClicked, this, &ReportWizardDialog::remove);
  connect(available_, &QListWidget::currentRowChanged, this, &ReportWizardDialog::update);
  connect(chosen_, &QListWidget::currentRowChanged, this, &ReportWizardDialog::update);
  connect(back_, &QPushButton::clicked, this, &ReportWizardDialog::back);
  connect(next_, &QPushButton::clicked, this, &ReportWizardDialog::next);
  connect(finish_, &QPushButton::clicked, this, &ReportWizardDialog::finish);
  connect(cancel, &QPushButton::clicked, this, &ReportWizardDialog::reject);
  available_->setCurrentRow(0);
  resize(520, 360);
  update();
}

std::optional<ReportDesign> ReportWizardDialog::ask(WindowSession& session, QWidget* parent) {
  ReportWizardDialog dialog(session, parent);
  // Cancel and Esc both end here, without a design.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.design();
}

int ReportWizardDialog::page() const {
  return pages_->currentIndex();
}

void ReportWizardDialog::add() {
  const int row = available_->currentRow();
  if (row < 0) return;
  // takeItem() gives up the item and addItem() hands it to the other list, so the same item moves
  // with its control number. Adding at the end makes the order of choosing the order of printing.
  chosen_->addItem(available_->takeItem(row));
  chosen_->setCurrentRow(chosen_->count() - 1);
  // The rows below have moved up, so the same row number now selects the next field and repeated
  // Add walks down the list. After taking row 14 of 15 it becomes 13, and an emptied list gets -1,
  // no current row.
  available_->setCurrentRow(qMin(row, available_->count() - 1));
  update();
}

void ReportWizardDialog::remove() {
  const int row = chosen_->currentRow();
  if (row < 0) return;
  // Looked up before the item is deleted. Items in this list come from fieldItem(), so the field
  // is found.
  const ReportField* f = fieldOfItem(chosen_->item(row));
  // A taken item no longer belongs to the list and has to be deleted here.
  delete chosen_->takeItem(row);
  // Back in its place among the available ones, which stay sorted by label.
  int at = 0;
  // Walks the full sorted list and counts in `at` the fields before this one that are still
  // available. With Category, Custom 1 and Keyword available, Description comes back at row 2:
  // Category and Custom 1 are counted, while Comments, Custom 2 and Custom 3 are passed over. This
  // works because add() leaves the remaining items in their sorted order.
  const auto sorted = reportFieldsByLabel();
  for (const ReportField& s : sorted) {
    if (s.control == f->control) break;
    if (at < available_->count() && fieldOfItem(available_->item(at))->control == s.control) ++at;
  }
  available_->insertItem(at, fieldItem(*f));
  available_->setCurrentRow(at);
  update();
}

void ReportWizardDialog::pick(const QString& label) {
  // Matches the whole label in any letter case. A label that is unknown or already chosen does
  // nothing.
  const auto found = available_->findItems(label, Qt::MatchFixedString);
  if (found.isEmpty()) return;
  // add() works on the current row, so the item is made current first.
  available_->setCurrentItem(found.front());
  add();
}

void ReportWizardDialog::setOrder(const QString& name) {
  const auto found = orders_->findItems(name, Qt::MatchFixedString);
  // An unknown name leaves the current order as it was.
  if (!found.isEmpty()) orders_->setCurrentItem(found.front());
}

void ReportWizardDialog::next() {
  // Repeats the button's own condition, as the method can also be called without the button.
  if (chosen_->count() == 0) return;
  pages_->setCurrentIndex(1);
  // Lets the arrow keys choose an order at once.
  orders_->setFocus();
  update();
}

void ReportWizardDialog::back() {
  pages_->setCurrentIndex(0);
  update();
}

void ReportWizardDialog::finish() {
  // A report needs at least one field. The page does not matter: from the first one, the order
  // currently selected is used.
  if (chosen_->count() == 0) return;
  accept();
}

ReportDesign ReportWizardDialog::design() const {
  ReportDesign d;
  for (int i = 0; i < chosen_->count(); ++i)
    if (const ReportField* f = fieldOfItem(chosen_->item(i))) d.fields.push_back(*f);
  // Without a current row (-1) the first order is taken, which keeps the index valid.
  const int row = qMax(0, orders_->currentRow());
  d.order = reportOrders()[static_cast<size_t>(row)];
  return d;
}

// Hides QWidget::update(), so a plain update() in this class sets the buttons and does not ask for
// a repaint.
void ReportWizardDialog::update() {
  const bool any = chosen_->count() > 0;
  addButton_->setEnabled(available_->currentRow() >= 0);
  removeButton_->setEnabled(chosen_->currentRow() >= 0);
  back_->setEnabled(page() > 0);
  next_->setEnabled(page() == 0 && any);
  finish_->setEnabled(any);
  // Enter goes on to the order from the first page and finishes from the second.
  next_->setDefault(page() == 0);
  finish_->setDefault(page() > 0);
}

}  // namespace bv
