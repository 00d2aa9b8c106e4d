/*
 * Edits the order, visibility and widths of a table heading's columns on a list of checkable
 * items. The constructor copies the heading's present state into the items, which then carry all
 * edits. The heading itself is untouched until OK calls apply(), so Cancel has nothing to undo.
 */
#include "locations/widgets/ListColumnsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "locations/LocationColumns.h"
#include "ui/ProcedureNames.h"

namespace bv {
namespace {
// Each item carries its logical section number and its width in these roles, so both travel with
// the item when it is moved.
constexpr int kColumnRole = Qt::UserRole;
constexpr int kWidthRole = Qt::UserRole + 1;
}  // namespace

ListColumnsDialog::ListColumnsDialog(WindowSession& session, QHeaderView* header, QWidget* parent)
    : ProcedureWindow(session, procedure::ListColumns, parent), header_(header) {
  setWindowTitle(QStringLiteral("Column Properties"));
  columns_ = new QListWidget(this);
  columns_->setObjectName(QStringLiteral("Columns"));
  for (int visual = 0; visual < header->count(); ++visual) {
    // Visual positions change as columns are moved, but the logical number stays with its column:
    // if section 3 was dragged to the front, visual 0 gives logical 3.
    const int logical = header->logicalIndex(visual);
    auto* item = new QListWidgetItem(locationColumnExportHeading(logical), columns_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(header->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    item->setData(kColumnRole, logical);
    // A hidden section reports a size of 0, so the default size stands in as the width it gets if
    // it is shown again.
    item->setData(kWidthRole, header->isSectionHidden(logical) ? header->defaultSectionSize()
                                                               : header->sectionSize(logical));
  }
  width_ = new QSpinBox(this);
  width_->setObjectName(QStringLiteral("Width"));
  width_->setRange(8, 2000);
  width_->setSuffix(QStringLiteral(" pixels"));
  // Choosing a row loads its width into the spin box, whose change signal writes the value to the
  // current item. The row is -1 when nothing is current, and item() then gives null.
  connect(columns_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (auto* item = columns_->item(row)) width_->setValue(item->data(kWidthRole).toInt());
  });
  connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
    if (auto* item = columns_->currentItem()) item->setData(kWidthRole, value);
  });
  auto* up = new QPushButton(QStringLiteral("Move &Up"), this);
  up->setObjectName(QStringLiteral("UpButton"));
  auto* down = new QPushButton(QStringLiteral("Move &Down"), this);
  down->setObjectName(QStringLiteral("DownButton"));
  connect(up, &QPushButton::clicked, this, [this] { move(-1); });
  connect(down, &QPushButton::clicked, this, [this] { move(1); });
  auto* side = new QVBoxLayout;
  side->addWidget(up);
  side->addWidget(down);
  side->addSpacing(12);
  side->addWidget(new QLabel(QStringLiteral("&Width:"), this));
  side->addWidget(width_);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(columns_, 1);
  top->addLayout(side);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    apply();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Columns shown, in their order:"), this));
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  // Set after the connections are made, so that the spin box picks up the first column's width.
  columns_->setCurrentRow(0);
}

void ListColumnsDialog::move(int by) {
  const int row = columns_->currentRow();
  const int to = row + by;
  // Moves past either end are ignored: row 0 moved by -1 would give -1.
  if (row < 0 || to < 0 || to >= columns_->count()) return;
  // takeItem() hands the item over without deleting it, and insertItem() gives it back to the
  // list. The removal shifts the current row, so it is set again afterwards.
  QListWidgetItem* item = columns_->takeItem(row);
  columns_->insertItem(to, item);
  columns_->setCurrentRow(to);
}

void ListColumnsDialog::apply() {
  for (int visual = 0; visual < columns_->count(); ++visual) {
    QListWidgetItem* item = columns_->item(visual);
    const int logical = item->data(kColumnRole).toInt();
    const int from = header_->visualIndex(logical);
    // Working from left to right, the places before `visual` are already final and a move from
    // further right does not disturb them. To turn A, B, C into C, A, B, C moves from 2 to 0, and
    // then A and B already stand at 1 and 2.
    if (from != visual) header_->moveSection(from, visual);
    const bool hide = item->checkState() == Qt::Unchecked;
    header_->setSectionHidden(logical, hide);
    // A width edited for a column that stays hidden is not applied.
    if (!hide) header_->resizeSection(logical, item->data(kWidthRole).toInt());
  }
  // At least one column stays on view.
  if (header_->hiddenSectionCount() == header_->count())
    header_->setSectionHidden(header_->logicalIndex(0), false);
}

}  // namespace bv
