#pragma once
// The favorites list: every file under the favorites folder with the address
// of the Internet shortcuts among them, and the location each shortcut gives
// (its folders as the category, its name as the description).
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "data/Records.h"

namespace bv {

inline const QString kFavoritesCategory = QStringLiteral("Internet Explorer");

struct FavoritesEntry {
  QString shortcut;  // the file's path; after the walk, relative to the favorites folder
  QString url;       // the address in the file; empty for a file that is not an Internet shortcut
};

// A name with the extension ".url" in any letter case.
bool isShortcutFile(const QString& name);

// Walks the folder and its subfolders (the entries of each from the last to
// the first, a folder met twice through links walked once) and lists every
// file, shortcut or not; then the paths are made relative to the folder and
// the list sorted by them. Stops early (with what it has) when `stop` turns true.
std::vector<FavoritesEntry> favoritesList(const QString& folder,
                                          const std::atomic_bool* stop = nullptr);

// The category of folders nested in this order, starting from `base`: the
// first folder takes the base's place, and each further one is added after
// ": " while the category is shorter than 15 characters (at most 50 in all).
QString folderCategory(const QString& base, const QStringList& folders);

// The location of a shortcut of the list: its address; its relative path as
// description and site info, the description then cut to the file's name
// before the first ".url" (any letter case); its folders as the category
// (none: "Internet Explorer"); the folder and the path as its original file.
LocationRecord favoritesLocation(const FavoritesEntry& entry, const QString& folder);

}  // namespace bv
