// The list of what changed since the last validation.
#include "validator/widgets/ValidationChangesWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

// Builds the whole window in one pass: a sentence with the two counts, a three-column list of the
// changed locations and a Close button. The texts are copied into the list items, so `changed` is
// needed only during construction and the window may outlive the job that supplied it.
ValidationChangesWindow::ValidationChangesWindow(WindowSession& session,
                                                 const std::vector<LinkOutcome>& changed,
                                                 QWidget* parent)
    : ProcedureWindow(session, kValidationChangesProcedure, parent), list_(new QTreeWidget) {
  setWindowTitle(QStringLiteral("Changed Since the Last Validation"));
  int failing = 0;
  // Each failing outcome adds one and the rest count as passing: of 5 changes with 2 failing, the
  // text says 2 and 3.
  for (const LinkOutcome& o : changed) failing += failsNow(o);
  auto* text = new QLabel(QStringLiteral("%1 passed before and failed now; %2 failed before and "
                                         "passed now.")
                              .arg(failing)
                              .arg(int(changed.size()) - failing));
  list_->setColumnCount(3);
  list_->setHeaderLabels(
      {QStringLiteral("Now"), QStringLiteral("Location"), QStringLiteral("Reason")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  // Those that fail now first: they are the ones to look after.
  for (bool failingNow : {true, false})
    for (const LinkOutcome& o : changed)
      if (failsNow(o) == failingNow)
        new QTreeWidgetItem(
            list_, {failingNow ? QStringLiteral("Failed") : QStringLiteral("Passed"), o.location,
                    o.reason});
  // The first column fits its words; the last one, Reason, takes the width left over, as a tree
  // header does by default.
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list_->setColumnWidth(1, 360);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close has the reject role, so the box emits rejected() for it.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(820, 360);
}

}  // namespace bv
