/*
 * Shows the browser profiles in a modal list and hands back the one chosen. The list is filled in
 * the order of the profiles vector and is not sorted, so a row number is also an index into that
 * vector; choose() depends on this.
 */
#include "transfer/widgets/ProfilePicker.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ProcedureNames.h"

namespace bv {

ProfilePicker::ProfilePicker(WindowSession& session, std::vector<BrowserProfile> profiles,
                             QWidget* parent)
    : ProcedureWindow(session, procedure::SelectProfile, parent),
      profiles_(std::move(profiles)),
      list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Choose a Profile"));
  auto* prompt = new QLabel(QStringLiteral("Import the bookmarks of the &profile:"), this);
  prompt->setBuddy(list_);
  // Row 0 stays highlighted when no profile is marked as default; if only the third of four is,
  // row 2 is highlighted.
  int chosen = 0;
  for (size_t i = 0; i < profiles_.size(); ++i) {
    list_->addItem(profiles_[i].label());
    if (profiles_[i].isDefault && chosen == 0) chosen = int(i);
  }
  list_->setCurrentRow(chosen);
  list_->setMinimumWidth(480);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &ProfilePicker::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ProfilePicker::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &ProfilePicker::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

std::optional<BrowserProfile> ProfilePicker::choose() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  const int row = list_->currentRow();
  // currentRow() is -1 when the list has no current row, as with no profiles, so OK then gives the
  // same nullopt as Cancel.
  if (row < 0 || row >= int(profiles_.size())) return std::nullopt;
  return profiles_[size_t(row)];
}

}  // namespace bv
