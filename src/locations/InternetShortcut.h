#pragma once
// Internet shortcut files (.url) dropped on the locations list: their address,
// and the location and category they are filed under.
#include <QString>

#include "data/Records.h"

namespace bv {

template <class R>
class FileManager;
using CategoriesFile = FileManager<CategoryRecord>;
class LocationsFile;

// A name that contains ".URL" in any letter case.
bool isShortcutName(const QString& path);
// The value "URL" of the section "InternetShortcut", read as an INI file; empty when missing.
QString shortcutUrl(const QString& path);

// ~/Favorites: the favorites folder where the user's registry names none that exists.
QString favoritesFolder();

// The location a shortcut at `path` holding `url` gives: under the favorites
// folder, the name after the folder; elsewhere the whole path without its
// leading "/". The part before the first "/" of that name (cut to 50
// characters) is the category, the rest the description; a name without "/"
// is the description, under "Internet Explorer".
LocationRecord shortcutLocation(const QString& path, const QString& url, const QString& favorites);

// Adds the shortcut's category and location, both silently (nothing is told
// when either exists already). Returns whether the location was added; a file
// that is no shortcut or holds no URL adds nothing.
bool addDroppedShortcut(const QString& path, const QString& favorites, LocationsFile& locations,
                        CategoriesFile& categories);

}  // namespace bv
