// Finding the browsers' profiles and reading their bookmarks.
#include "transfer/BrowserProfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/RegularFile.h"
#include "platform/IniFile.h"

namespace bv {
namespace {

// Finds browser profiles on disk and loads the bookmarks of a chosen one. Firefox profiles come
// from the sections of profiles.ini, the Chromium family's from the subfolders of a base folder,
// and both are kept only when the bookmarks file is present. A lookup by name searches such a list
// first and then tries the text as a path. The kind stored in a profile later decides which reader
// gets its file, so kind and file must be set together.
const QString kPlaces = QStringLiteral("places.sqlite");
const QString kBookmarks = QStringLiteral("Bookmarks");

QString configHome() {
  const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A variable that is unset and one set to nothing both read as empty, so both lead to ~/.config.
  return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : set;
}

QString fileName(BrowserKind kind) {
  return kind == BrowserKind::Firefox ? kPlaces : kBookmarks;
}

bool holdsFile(const QString& folder, BrowserKind kind) {
  // The check answers with a text saying why the file will not do, so an empty text means the file
  // is there.
  return notRegularFileText(QDir(folder).filePath(fileName(kind))).isEmpty();
}

void firefoxProfilesIn(const QString& base, std::vector<BrowserProfile>& out) {
  const auto ini = openIniFile(QDir(base).filePath(QStringLiteral("profiles.ini")));
  // Firefox numbers the sections from Profile0; one removed may leave a gap.
  for (int i = 0; i < 100; ++i) {
    const QString section = QStringLiteral("Profile%1").arg(i);
    const QString path = ini->value(section, QStringLiteral("Path"));
    if (path.isEmpty()) continue;
    // A section without IsRelative counts as relative. With the base /home/u/.mozilla/firefox, the
    // path x.default becomes /home/u/.mozilla/firefox/x.default, while an absolute path is only
    // tidied.
    const bool relative = ini->value(section, QStringLiteral("IsRelative"), QStringLiteral("1")) ==
                          QLatin1String("1");
    const QString folder = QDir::cleanPath(relative ? QDir(base).filePath(path) : path);
    if (!holdsFile(folder, BrowserKind::Firefox)) continue;
    BrowserProfile p;
    p.kind = BrowserKind::Firefox;
    p.browser = QStringLiteral("Firefox");
    p.name = ini->value(section, QStringLiteral("Name"), QFileInfo(folder).fileName());
    p.file = QDir(folder).filePath(kPlaces);
    p.isDefault = ini->value(section, QStringLiteral("Default")) == QLatin1String("1");
    out.push_back(p);
  }
}

// The names the browser shows for its profile folders ("Local State").
QJsonObject profileNames(const QString& base) {
  QFile f(QDir(base).filePath(QStringLiteral("Local State")));
  // No names is an acceptable answer: a file that cannot be opened, broken JSON or a missing level
  // all end in an empty object, and the caller then falls back on the folder names.
  if (!openRegularFile(f, nullptr)) return {};
  return QJsonDocument::fromJson(f.readAll())
      .object()
      .value(QLatin1String("profile"))
      .toObject()
      .value(QLatin1String("info_cache"))
      .toObject();
}

void chromiumProfilesIn(const QString& browser, const QString& base,
                        std::vector<BrowserProfile>& out) {
  const QJsonObject names = profileNames(base);
  for (const QString& dir : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString folder = QDir(base).filePath(dir);
    // Every subfolder is a candidate, including those that hold no profile. The bookmarks file is
    // what tells them apart.
    if (!holdsFile(folder, BrowserKind::Chromium)) continue;
    BrowserProfile p;
    p.kind = BrowserKind::Chromium;
    p.browser = browser;
    p.name = names.value(dir).toObject().value(QLatin1String("name")).toString(dir);
    p.file = QDir(folder).filePath(kBookmarks);
    p.isDefault = dir == QLatin1String("Default");
    out.push_back(p);
  }
}

}  // namespace

QString BrowserProfile::label() const {
  return QStringLiteral("%1: %2 (%3)").arg(browser, name, QFileInfo(file).absolutePath());
}

QString browserKindName(BrowserKind kind) {
  return kind == BrowserKind::Firefox ? QStringLiteral("Firefox") : QStringLiteral("Chromium");
}

QStringList profileFolders(BrowserKind kind) {
  if (kind == BrowserKind::Firefox)
    return {QDir::homePath() + QStringLiteral("/.mozilla/firefox"),
            configHome() + QStringLiteral("/mozilla/firefox")};
  return {configHome() + QStringLiteral("/chromium"),
          configHome() + QStringLiteral("/google-chrome")};
}

std::vector<BrowserProfile> browserProfiles(BrowserKind kind) {
  std::vector<BrowserProfile> out;
  const QStringList folders = profileFolders(kind);
  if (kind == BrowserKind::Firefox) {
    for (const QString& folder : folders) firefoxProfilesIn(folder, out);
  } else {
    // The indexes rely on the order in which profileFolders lists the two folders. Swapping them
    // there would give each profile the other browser's name, and with it the wrong top category
    // on import.
    chromiumProfilesIn(QStringLiteral("Chromium"), folders[0], out);
    chromiumProfilesIn(QStringLiteral("Google Chrome"), folders[1], out);
  }
  return out;
}

std::optional<BrowserProfile> findBrowserProfile(BrowserKind kind,
                                                 const std::vector<BrowserProfile>& profiles,
                                                 const QString& name) {
  // A relative name is resolved against the current working directory, so the path comparisons
  // below work on absolute paths.
  const QString asPath = QFileInfo(name).absoluteFilePath();
  for (const BrowserProfile& p : profiles) {
    const QString folder = QFileInfo(p.file).absolutePath();
    // The first profile that matches in any of the four ways wins. Only the browser's own name for
    // it is compared without regard to letter case.
    if (p.name.compare(name, Qt::CaseInsensitive) == 0 || QFileInfo(folder).fileName() == name ||
        folder == asPath || QFileInfo(p.file).absoluteFilePath() == asPath)
      return p;
  }
  // A profile the browser does not list (a copy, an old disk).
  const QFileInfo given(name);
  const QString folder = given.isDir() ? given.absoluteFilePath() : given.absolutePath();
  // A file is accepted only under the exact name this kind of browser uses, and its parent is then
  // the profile folder: /mnt/old/Bookmarks gives the folder /mnt/old and the profile name "old".
  if (!(given.isDir() || given.fileName() == fileName(kind)) || !holdsFile(folder, kind))
    return std::nullopt;
  BrowserProfile p;
  p.kind = kind;
  // The path does not tell Chromium from Google Chrome, so either one is named Chromium here, and
  // that name goes into the category.
  p.browser = browserKindName(kind);
  p.name = QFileInfo(folder).fileName();
  p.file = QDir(folder).filePath(fileName(kind));
  return p;
}

BookmarksRead readProfileBookmarks(const BrowserProfile& profile) {
  if (profile.kind == BrowserKind::Firefox) return readFirefoxBookmarks(profile.file);
  QFile f(profile.file);
  BookmarksRead out;
  // When the file does not open, the reason travels back in the result's error text, which the
  // import shows to the user.
  if (!openRegularFile(f, &out.errorText)) return out;
  return readChromiumBookmarks(f);
}

}  // namespace bv
