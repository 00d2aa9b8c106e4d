#pragma once
// Where the user's Internet shortcut favorites are: the shell-folders tree of
// the registry, and the favorites folder it names, as a path of this system.
// Shared by the favorites import, the favorites validation and the drop of
// shortcuts on the locations list.
#include <QString>
#include <vector>

namespace bv {

class Registry;

inline const QString kShellFoldersKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
inline const QString kUserShellFoldersKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders");

// One row of the shell-folders tree: a key's path or name, or a value's name.
struct RegistryEntry {
  QString name;
  int level = 0;        // 1 for the starting key
  int parentLevel = 0;  // the level of the key it was found under (0 for the starting key)
};

// The starting key's row, then, when the key opens, its contents: each subkey
// (followed at once by its own contents one level deeper), then its value names.
std::vector<RegistryEntry> shellFoldersTree(const Registry& registry);

struct FavoritesPlace {
  QString folder;      // the path on this system
  bool found = false;  // whether it is a folder
};

// The value "Favorites" of the shell folders, else that of the user shell
// folders with its %NAME%s (%USERPROFILE%) filled in, each as a path of this
// system with its folders in whatever letter case they have; else the
// Windows folder's favorites (C:\WINDOWS\FAVORITES); else ~/Favorites. The
// first of them that is a folder, or ~/Favorites not found.
FavoritesPlace findFavoritesFolder(const Registry& registry);

// The favorites folder of the user's own registry (found or not).
QString FavoritesFolder();

}  // namespace bv
