#pragma once
// The window of the favorites import ("Loading URLs...") and of the favorites
// validation ("Validating URLs"): the shell-folders tree, the favorites list
// (shortcut and address), the text of the row at work, "Please Wait..." (the
// import's), the folder, and the exit button, over the job's progress. The
// lists fill when the job has built them; the job runs as any job in a
// progress window, and "Exit" stops it.
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

#include "transfer/FavoritesJob.h"
#include "ui/ProgressWindow.h"

class QLabel;
class QTreeView;
class QTreeWidget;

namespace bv {

class FavoritesListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setEntries(std::vector<FavoritesEntry> entries);
  // Keeps only the rows of these numbers in the order set.
  void keepOnly(const QSet<int>& rows);
  // A third column, "Reason", with the text of each row number given (the
  // validation's failures); set before keepOnly(), which keeps them with their rows.
  void setReasons(QHash<int, QString> reasons);
  const FavoritesEntry& entry(int row) const { return entries_[size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<FavoritesEntry> entries_;
  QHash<int, QString> reasons_;
  bool showReasons_ = false;
};

class FavoritesWindow : public ProgressWindow {
  Q_OBJECT
 public:
  FavoritesWindow(WindowSession& session, const QString& procedureName, const QString& title,
                  bool pleaseWait, QWidget* owner = nullptr);

  // The job's lists fill the window when it has built them.
  void follow(FavoritesJob& job);
  // Shows a list made already (what the job told).
  void showScan(const FavoritesScan& scan);
  // Highlights the row at work.
  void showRow(int row);

  QTreeWidget* tree() const { return tree_; }
  QTreeView* list() const { return list_; }
  FavoritesListModel* model() const { return model_; }
  QLabel* folderLabel() const { return folder_; }

 private:
  QTreeWidget* tree_;
  QTreeView* list_;
  FavoritesListModel* model_;
  QLabel* folder_;
};

// The window layer's answer where no favorites folder is found: the message
// that says so with its question, then the folder dialog, on the GUI thread
// while the job's worker waits.
class WindowFolderQuestion final : public FolderQuestion {
 public:
  WindowFolderQuestion(WindowSession& session, QWidget* parent)
      : session_(session), parent_(parent) {}
  std::optional<QString> chooseFolder(const QString& tried) override;

 private:
  WindowSession& session_;
  QWidget* parent_;
};

}  // namespace bv
