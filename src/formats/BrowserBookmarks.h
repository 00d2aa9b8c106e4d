#pragma once
// The bookmarks of the browsers Linux users run: Firefox's places.sqlite
// (read from a private copy, since a running Firefox holds it) and the
// Bookmarks file of Chromium and Google Chrome. Each bookmark comes with the
// folders it is in, from the outermost; the browsers' own top folders (menu,
// toolbar, other, mobile) are left out. Separators are left out; Firefox's
// tag folders give the tags of the bookmarks they hold.
#include <QIODevice>
#include <QStringList>
#include <vector>

namespace bv {

struct BrowserBookmark {
  QStringList folders;
  QString title;
  QString url;
  QStringList tags;
  QString description;  // the bookmark's description, else the page's
};

struct BookmarksRead {
  std::vector<BrowserBookmark> bookmarks;
  QString errorText;  // why the file could not be read; empty when it was
  bool ok() const { return errorText.isEmpty(); }
};

BookmarksRead readFirefoxBookmarks(const QString& placesFile);
BookmarksRead readChromiumBookmarks(QIODevice& device);

}  // namespace bv
