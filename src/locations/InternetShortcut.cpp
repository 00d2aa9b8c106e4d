/*
 * Turns a dropped shortcut file into a stored location. A drop passes a name check and must yield
 * an address before its path is split into category and description; failing either step ends it
 * with nothing written. Only then are the category and the location stored.
 */
#include "locations/InternetShortcut.h"

#include <QDir>

#include "data/FileManager.h"
#include "data/RecordFields.h"
#include "data/RegularFile.h"
#include "data/Text.h"
#include "locations/EnsureCategory.h"
#include "platform/IniFile.h"

namespace bv {

bool isShortcutName(const QString& path) {
  return path.toUpper().contains(QStringLiteral(".URL"));
}

QString shortcutUrl(const QString& path) {
  // A FIFO or a device under a shortcut's name would be waited on or read without end.
  if (!notRegularFileText(path).isEmpty()) return {};
  auto ini = openIniFile(path);
  return clip(ini->value(QStringLiteral("InternetShortcut"), QStringLiteral("URL")).trimmed());
}

QString favoritesFolder() {
  return QDir::homePath() + QStringLiteral("/Favorites");
}

// With favorites "/home/u/Favorites", the path "/home/u/Favorites/News/a.url" is cut to
// "News/a.url": category "News", description "a.url". Only the first slash splits, so deeper
// folders stay in the description.
LocationRecord shortcutLocation(const QString& path, const QString& url, const QString& favorites) {
  QString name = path;
  QString folder = favorites;
  while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
  // The added slash keeps a sibling such as "/home/u/Favorites2" from counting as inside the
  // folder.
  if (!folder.isEmpty() && name.startsWith(folder + QLatin1Char('/')))
    name = name.mid(folder.size() + 1);
  else
    // The root of an absolute path stands where a drive would: "/home/u/x.url"
    // files under "home".
    while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
  LocationRecord r;
  r.Location = url;
  r.Description = name;
  r.Category = QStringLiteral("Internet Explorer");
  const qsizetype slash = name.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    r.Category = cutToWidth(name.left(slash), fieldWidth<LocationRecord>("Category"));
    r.Description = name.mid(slash + 1);
  }
  return r;
}

bool addDroppedShortcut(const QString& path, const QString& favorites, LocationsFile& locations,
                        CategoriesFile& categories) {
  if (!isShortcutName(path)) return false;
  const QString url = shortcutUrl(path);
  if (url.isEmpty()) return false;
  LocationRecord location = shortcutLocation(path, url, favorites);
  // Must precede the insert: the Locations table's category check refuses a location whose
  // category is missing.
  ensureCategory(categories, location.Category);
  return locations.tryInsert(location);
}

}  // namespace bv
