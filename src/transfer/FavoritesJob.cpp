// The first part of the favorites jobs: the tree, the folder and the list.
#include "transfer/FavoritesJob.h"

#include <QFileInfo>

#include "platform/Registry.h"
#include "transfer/FavoritesMessages.h"

namespace bv {

FavoritesJob::FavoritesJob(QString folder, FolderQuestion* question)
    : folder_(std::move(folder)), question_(question), openRegistry_(&openUserRegistry) {
  // A signal that crosses threads through a queued connection needs its argument type registered,
  // and scanned is sent from the worker thread.
  qRegisterMetaType<FavoritesScan>();
}

std::optional<FavoritesScan> FavoritesJob::scan(const std::atomic_bool& cancelled) {
  FavoritesScan s;
  const std::unique_ptr<Registry> registry = openRegistry_();
  s.tree = shellFoldersTree(*registry);
  s.folder = folder_;
  // A folder given to the constructor skips the search and the question, but the tree has been
  // read by then in either case.
  if (s.folder.isEmpty()) {
    const FavoritesPlace place = findFavoritesFolder(*registry);
    s.folder = place.folder;
    if (!place.found) {
      if (!question_) {
        messages().show(msg::noFavoritesFolder(place.folder, false));
        return std::nullopt;
      }
      const auto chosen = question_->chooseFolder(place.folder);
      if (!chosen || chosen->isEmpty()) return std::nullopt;
      s.folder = *chosen;
    }
  }
  // This one check covers a folder that was given, found or chosen.
  if (!QFileInfo(s.folder).isDir()) {
    messages().show(msg::notAFavoritesFolder(s.folder));
    return std::nullopt;
  }
  s.folder = QFileInfo(s.folder).absoluteFilePath();
  // A stopped walk returns the part it has, so the flag is tested before the signal and a list cut
  // short that way is not sent out.
  s.entries = favoritesList(s.folder, &cancelled);
  if (cancelled) return std::nullopt;
  emit scanned(s);
  return s;
}

}  // namespace bv
