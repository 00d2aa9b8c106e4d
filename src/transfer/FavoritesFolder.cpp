// The shell-folders tree and the lookup of the favorites folder.
#include "transfer/FavoritesFolder.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "locations/InternetShortcut.h"
#include "platform/Registry.h"
#include "transfer/FileInAnyCase.h"

namespace bv {
namespace {

// Names in the tree hold at most 511 characters.
constexpr int kNameWidth = 511;

// Walks depth first, with level being that of the key passed in. From a start at level 1, a subkey
// gets level 2 and parent level 1, that subkey's values get level 3 and parent level 2, and the
// start key's own values follow last.
void addContents(const Registry& registry, const QString& key, int level,
                 std::vector<RegistryEntry>& rows) {
  for (const QString& sub : registry.subkeys(key)) {
    rows.push_back({sub.left(kNameWidth), level + 1, level});
    // The path uses the full subkey name. Only the row's text is cut, as a shortened name would
    // open a different key or none.
    addContents(registry, key + QLatin1Char('\\') + sub, level + 1, rows);
  }
  for (const QString& name : registry.valueNames(key))
    rows.push_back({name.left(kNameWidth), level + 1, level});
}

QString textValue(const Registry& registry, const QString& key, const QString& name) {
  const auto v = registry.value(key, name);
  // A value that is absent and one that is not text look the same to the callers, which take empty
  // as a sign to try the next source.
  if (!v ||
      (v->kind != RegistryValue::Kind::Text && v->kind != RegistryValue::Kind::ExpandableText))
    return {};
  return v->text;
}

// %NAME% as the user's environment in the registry gives it; the profile
// folder is C:\users\<login> where the registry does not say.
QString expanded(const Registry& registry, const QString& text) {
  static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
  QString out;
  qsizetype from = 0;
  for (auto it = variable.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const QString name = m.captured(1);
    QString value = textValue(registry, QStringLiteral("Volatile Environment"), name);
    if (value.isEmpty()) value = textValue(registry, QStringLiteral("Environment"), name);
    if (value.isEmpty() && name.compare(QLatin1String("USERPROFILE"), Qt::CaseInsensitive) == 0)
      value = QStringLiteral("C:\\users\\") + qEnvironmentVariable("USER");
    out += text.mid(from, m.capturedStart() - from) + (value.isEmpty() ? m.captured() : value);
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}

// The folder a Windows path names here, spelt as the folders are; empty when it is none.
QString folderOf(const Registry& registry, const QString& windowsPath) {
  const QString local = registry.localPath(windowsPath);
  if (local.isEmpty()) return {};
  const FileInAnyCase found = findFileInAnyCase(local);
  // When the letter case leaves more than one candidate, none is picked, and the search moves on
  // to the next place.
  return !found.ambiguous() && QFileInfo(found.path).isDir() ? found.path : QString();
}

}  // namespace

std::vector<RegistryEntry> shellFoldersTree(const Registry& registry) {
  std::vector<RegistryEntry> rows{{kShellFoldersKey, 1, 0}};
  if (registry.hasKey(kShellFoldersKey)) addContents(registry, kShellFoldersKey, 1, rows);
  return rows;
}

FavoritesPlace findFavoritesFolder(const Registry& registry) {
  const QString favorites = QStringLiteral("Favorites");
  // The order of the list is the order of preference. A path that is set but leads to no folder
  // does not end the search.
  for (const QString& path :
       {textValue(registry, kShellFoldersKey, favorites),
        expanded(registry, textValue(registry, kUserShellFoldersKey, favorites)),
        QStringLiteral("C:\\WINDOWS\\FAVORITES")}) {
    if (path.isEmpty()) continue;
    if (const QString folder = folderOf(registry, path); !folder.isEmpty()) return {folder, true};
  }
  // This is a different function from FavoritesFolder below, which differs only in its first
  // letter. Calling that one here would recurse without end.
  const QString home = favoritesFolder();
  return {home, QFileInfo(home).isDir()};
}

QString FavoritesFolder() {
  // The found flag is dropped, so callers may receive a path where no folder exists.
  return findFavoritesFolder(*openUserRegistry()).folder;
}

}  // namespace bv
