// The walk of the favorites folder and the location of each shortcut.
#include "transfer/FavoritesList.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "data/RecordFields.h"
#include "data/Text.h"
#include "locations/InternetShortcut.h"

namespace bv {
namespace {

void walk(const QString& path, std::vector<FavoritesEntry>& rows, QSet<QString>& walked,
          const std::atomic_bool* stop) {
  if (stop && *stop) return;
  // A link back to a folder above would make the walk endless.
  const QString real = QFileInfo(path).canonicalFilePath();
  // The canonical path is empty when the path does not exist, as with a folder removed meanwhile.
  // The set is filled before the descent and never emptied, so a folder reachable by two ways is
  // listed only under the path met first.
  if (real.isEmpty() || walked.contains(real)) return;
  walked.insert(real);
  const QFileInfoList entries = QDir(path).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    const QFileInfo& e = entries[i];
    // The path is built on the one walked, not on the canonical one, so that favoritesList can
    // strip its prefix even below a link.
    const QString file = path + QLatin1Char('/') + e.fileName();
    if (e.isDir()) {
      walk(file, rows, walked, stop);
    } else {
      // shortcutUrl reads regular files only: a FIFO or device is listed without an address.
      rows.push_back({file, isShortcutFile(e.fileName()) ? shortcutUrl(file) : QString()});
    }
  }
}

}  // namespace

bool isShortcutFile(const QString& name) {
  return name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

std::vector<FavoritesEntry> favoritesList(const QString& folder, const std::atomic_bool* stop) {
  QString root = QDir::cleanPath(folder);
  std::vector<FavoritesEntry> rows;
  QSet<QString> walked;
  walk(root, rows, walked, stop);
  // The prefix includes the slash: with the root "/fav", "/fav/News/a.url" becomes "News/a.url".
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  for (FavoritesEntry& r : rows)
    if (r.shortcut.startsWith(prefix)) r.shortcut.remove(0, prefix.size());
  // The comparison goes by character code, so "Z.url" comes before "a.url".
  std::sort(rows.begin(), rows.end(), [](const FavoritesEntry& a, const FavoritesEntry& b) {
    return a.shortcut < b.shortcut;
  });
  return rows;
}

QString folderCategory(const QString& base, const QStringList& folders) {
  const int width = fieldWidth<LocationRecord>("Category");
  QString category = base;
  for (const QString& folder : folders) {
    // Folders News, World, Asia, Japan give "News", then "News: World" (11 characters, still under
    // 15), then "News: World: Asia" (17), after which Japan is left out. With no folders the base
    // is returned as it is.
    if (category == base)
      category = cutToWidth(folder, width);
    else if (clip(category).size() < 15)
      category = cutToWidth(category + QStringLiteral(": ") + folder, width);
  }
  return category;
}

LocationRecord favoritesLocation(const FavoritesEntry& entry, const QString& folder) {
  LocationRecord r;
  r.Location = entry.url;
  r.SiteInfo = entry.shortcut;
  r.OriginalFilename = QDir::cleanPath(folder) + QLatin1Char('/') + entry.shortcut;
  // Splitting gives at least one part even without a slash, so takeLast has a name to take. A
  // shortcut directly in the favorites folder leaves the list empty and gets kFavoritesCategory.
  QStringList folders = entry.shortcut.split(QLatin1Char('/'));
  QString name = folders.takeLast();
  r.Category = folderCategory(kFavoritesCategory, folders);
  // The search takes the first match, so "Tips.url.url" is described as "Tips". A name without the
  // extension is used whole.
  const qsizetype extension = name.indexOf(QLatin1String(".url"), 0, Qt::CaseInsensitive);
  r.Description = extension < 0 ? name : name.left(extension);
  return r;
}

}  // namespace bv
