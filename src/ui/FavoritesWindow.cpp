// The favorites windows' lists over a progress window.
#include "ui/FavoritesWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/Program.h"
#include "transfer/FavoritesMessages.h"
#include "ui/FileDialogs.h"
#include "ui/OnGuiThread.h"
#include "ui/WindowSession.h"

namespace bv {

// Shows the shell folders and favorites that a job has gathered, inside a progress window, and
// asks for a folder when none was found. follow() connects the job to showScan(), which fills the
// tree and hands the entries to the list model; showRow() then moves the highlight by row number.
// The model keeps failure reasons by row number too, so an operation that drops rows has to
// renumber them. The model changes its contents inside begin and end reset calls, which makes the
// attached view reread it.
void FavoritesListModel::setEntries(std::vector<FavoritesEntry> entries) {
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
}

void FavoritesListModel::keepOnly(const QSet<int>& rows) {
  beginResetModel();
  std::vector<FavoritesEntry> kept;
  QHash<int, QString> reasons;
  for (int i = 0; i < int(entries_.size()); ++i)
    if (rows.contains(i)) {
      // kept.size() is read before the push, so it is the entry's new row. Keeping rows 1 and 3 of
      // four moves a reason from row 3 to row 1.
      if (reasons_.contains(i)) reasons.insert(int(kept.size()), reasons_.value(i));
      kept.push_back(std::move(entries_[size_t(i)]));
    }
  entries_ = std::move(kept);
  reasons_ = std::move(reasons);
  endResetModel();
}

void FavoritesListModel::setReasons(QHash<int, QString> reasons) {
  beginResetModel();
  reasons_ = std::move(reasons);
  // The third column appears from here on, even when the hash given is empty.
  showReasons_ = true;
  endResetModel();
}

int FavoritesListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(entries_.size());
}

int FavoritesListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : showReasons_ ? 3 : 2;
}

QVariant FavoritesListModel::data(const QModelIndex& index, int role) const {
  // The tool tip repeats the cell's text, so an address cut off by the column width can still be
  // read.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const FavoritesEntry& e = entries_[size_t(index.row())];
  // A row without a reason gives an empty string.
  if (index.column() == 2) return reasons_.value(index.row());
  return index.column() == 0 ? e.shortcut : e.url;
}

QVariant FavoritesListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0   ? QStringLiteral("Shortcut")
         : section == 1 ? QStringLiteral("URL")
                        : QStringLiteral("Reason");
}

FavoritesWindow::FavoritesWindow(WindowSession& session, const QString& procedureName,
                                 const QString& title, bool pleaseWait, QWidget* owner)
    : ProgressWindow(session, procedureName, title, owner),
      tree_(new QTreeWidget(this)),
      list_(new QTreeView(this)),
      model_(new FavoritesListModel(this)),
      folder_(new QLabel(this)) {
  tree_->setHeaderLabels({QStringLiteral("Shell Folders")});
  tree_->setObjectName(QStringLiteral("ShellFolders"));
  list_->setObjectName(QStringLiteral("Favorites"));
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  // Lets the view measure one row instead of all of them, which keeps long lists quick.
  list_->setUniformRowHeights(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->header()->resizeSection(0, 260);
  // The lists are busy until the job has built them.
  tree_->setCursor(Qt::BusyCursor);
  list_->setCursor(Qt::BusyCursor);
  textLabel()->setText(QStringLiteral("Loading locations from:"));
  folder_->setMinimumWidth(fontMetrics().averageCharWidth() * 64);
  folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cancelButton()->setText(QStringLiteral("E&xit"));
  // The inherited layout has to be a QVBoxLayout that already holds the text label, as the widgets
  // are placed relative to it.
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  const int text = layout->indexOf(textLabel());
  layout->insertWidget(text, tree_, 1);
  layout->insertWidget(text + 1, list_, 3);
  // The label's place is looked up again because the two inserts pushed it down: from 0 to 2, say,
  // so the next widget goes in at 3.
  int next = layout->indexOf(textLabel()) + 1;
  if (pleaseWait) layout->insertWidget(next++, new QLabel(QStringLiteral("Please Wait..."), this));
  layout->insertWidget(next, folder_);
  resize(640, 520);
}

void FavoritesWindow::follow(FavoritesJob& job) {
  // Connect before the job starts, since a scan signalled earlier is not repeated. The default
  // connection type delivers it on this window's thread even when a worker emits it.
  connect(&job, &FavoritesJob::scanned, this, &FavoritesWindow::showScan);
}

void FavoritesWindow::showScan(const FavoritesScan& scan) {
  tree_->clear();
  // Each row under the last row of the level above it.
  std::vector<QTreeWidgetItem*> atLevel;
  for (const RegistryEntry& e : scan.tree) {
    if (e.name.isEmpty()) continue;
    const int depth = qMax(0, e.level - 1);
    // atLevel holds the latest item at each depth. Levels 1, 2, 3, 2 give depths 0, 1, 2, 1, so
    // the fourth row goes under the first. A row that skips a level finds no parent and becomes a
    // top-level item.
    QTreeWidgetItem* parent =
        depth > 0 && depth <= int(atLevel.size()) ? atLevel[size_t(depth - 1)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, e.name);
    // Drops items at this depth or deeper, so later rows cannot attach to a finished branch. After
    // a skipped level it pads with null, which the parent test above treats as no parent.
    atLevel.resize(size_t(depth));
    atLevel.push_back(item);
  }
  tree_->expandAll();
  tree_->setVisible(!scan.tree.empty());
  model_->setEntries(scan.entries);
  folder_->setText(scan.folder);
  tree_->unsetCursor();
  list_->unsetCursor();
}

void FavoritesWindow::showRow(int row) {
  // A row number outside the current list is ignored.
  if (row < 0 || row >= model_->rowCount()) return;
  const QModelIndex at = model_->index(row, 0);
  list_->setCurrentIndex(at);
  list_->scrollTo(at);
}

std::optional<QString> WindowFolderQuestion::chooseFolder(const QString& tried) {
  std::optional<QString> chosen;
  auto ask = [&] {
    if (session_.messages.show(msg::noFavoritesFolder(tried, true)) != Button::Yes) return;
    const QString folder =
        session_.fileDialogs.browse(parent_, {QStringLiteral("FavoritesFolder"),
                                              QStringLiteral("Choose the Favorites Folder"),
                                              {},
                                              {},
                                              FileUse::Folder});
    if (!folder.isEmpty()) chosen = folder;
  };
  // ask writes to a local variable by reference, so this call must not return before ask has
  // finished. An answer other than Yes, or an empty folder, leaves the result as nullopt.
  runOnThreadOf(parent_, ask);
  return chosen;
}

}  // namespace bv
