#pragma once
// The browser profiles whose bookmarks can be imported: Firefox's (listed in
// profiles.ini under ~/.mozilla/firefox and $XDG_CONFIG_HOME/mozilla/firefox)
// and those of Chromium and Google Chrome (folders with a Bookmarks file under
// $XDG_CONFIG_HOME/chromium and $XDG_CONFIG_HOME/google-chrome).
#include <QString>
#include <optional>
#include <vector>

#include "formats/BrowserBookmarks.h"

namespace bv {

enum class BrowserKind { Firefox, Chromium };

struct BrowserProfile {
  BrowserKind kind = BrowserKind::Firefox;
  QString browser;  // "Firefox", "Chromium", "Google Chrome": the category of its top folders
  QString name;     // as the browser names it
  QString file;     // places.sqlite or Bookmarks
  bool isDefault = false;
  // "Firefox: default-release (/home/u/.mozilla/firefox/x.default-release)"
  QString label() const;
};

// Only profiles whose bookmarks file is there.
std::vector<BrowserProfile> browserProfiles(BrowserKind kind);
// The folders looked in.
QStringList profileFolders(BrowserKind kind);

// The profile named by its name (any letter case), its folder's name or its
// folder's or file's path; a folder or file outside the list that holds the
// browser's bookmarks file is taken too. Nullopt when none is.
std::optional<BrowserProfile> findBrowserProfile(BrowserKind kind,
                                                 const std::vector<BrowserProfile>& profiles,
                                                 const QString& name);

// "Firefox", or "Chromium" for both Chromium and Google Chrome.
QString browserKindName(BrowserKind kind);

BookmarksRead readProfileBookmarks(const BrowserProfile& profile);

}  // namespace bv
