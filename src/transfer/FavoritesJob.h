#pragma once
// What the favorites import and the favorites validation do first, on their
// worker thread: the shell-folders tree, the favorites folder (asking the user
// to choose one where none is found) and the favorites list. The window shows
// them when the job tells it (scanned), while the job goes on with the list.
#include <QMetaType>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "jobs/Job.h"
#include "transfer/FavoritesFolder.h"
#include "transfer/FavoritesList.h"

namespace bv {

class Registry;

struct FavoritesScan {
  std::vector<RegistryEntry> tree;
  QString folder;
  std::vector<FavoritesEntry> entries;
};

// Where no favorites folder is found, the window layer asks the user for one.
class FolderQuestion {
 public:
  virtual ~FolderQuestion() = default;
  // Called on the job's worker thread, which waits. The chosen folder, or
  // nullopt when the user chose none. `tried` is the last place looked at.
  virtual std::optional<QString> chooseFolder(const QString& tried) = 0;
};

class FavoritesJob : public QObject, public Job {
  Q_OBJECT
 public:
  // `folder` given: that folder, without looking in the registry for one. Without
  // a question, a missing folder is told as a message and the job fails.
  explicit FavoritesJob(QString folder = {}, FolderQuestion* question = nullptr);
  // The registry the tree and the folder are read from (tests); the user's by default.
  void setRegistry(std::function<std::unique_ptr<Registry>()> open) { openRegistry_ = open; }

 signals:
  // Sent from the worker thread once the list is made.
  void scanned(const bv::FavoritesScan& scan);

 protected:
  // The tree, the folder and the list, told by scanned(); nullopt when there
  // is no folder or the job was cancelled meanwhile.
  std::optional<FavoritesScan> scan(const std::atomic_bool& cancelled);

 private:
  QString folder_;
  FolderQuestion* question_;
  std::function<std::unique_ptr<Registry>()> openRegistry_;
};

}  // namespace bv

Q_DECLARE_METATYPE(bv::FavoritesScan)
