// The bookmarks of Firefox and Chromium profiles: a small places.sqlite (held
// open by a writer, its last changes still in the log, as a running Firefox
// holds it) and a Bookmarks file made here, each imported with its folders as
// categories; and the profiles found where the browsers keep them.
#include <sqlite3.h>

#include <QDir>
#include <QJsonDocument>

#include "fakes/ScopedEnvironment.h"
#include "transfer/BrowserImportJob.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// A places.sqlite with Firefox's tables as far as the import reads them: the
// roots, nested folders, a separator, a bookmarklet, a query, tags, a
// description of the user's and one of the page, titles beyond ASCII.
const char* const kPlaces = R"sql(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,
  description TEXT);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,
  parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);
CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32));
CREATE TABLE moz_items_annos (id INTEGER PRIMARY KEY, item_id INTEGER, anno_attribute_id INTEGER,
  content LONGVARCHAR);
INSERT INTO moz_places VALUES (1, 'https://café.example/menu', 'x', 'The page says so'),
  (2, 'http://tools.example/', NULL, NULL), (3, 'javascript:alert(1)', NULL, NULL),
  (4, 'place:sort=8&maxResults=10', NULL, NULL), (5, 'https://bar.example/', NULL, NULL);
INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),
  (2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),
  (4, 2, NULL, 1, 2, 'tags', 'tags________'), (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'),
  (10, 2, NULL, 2, 0, 'Tools', 'a1'), (11, 2, NULL, 10, 0, 'Web', 'a2'),
  (12, 1, 2, 11, 0, 'Werkzeug für Netze ☕', 'a3'), (13, 3, NULL, 2, 1, NULL, 'a4'),
  (14, 1, 1, 2, 2, 'Café', 'a5'), (15, 1, 3, 3, 0, 'Bookmarklet', 'a6'),
  (16, 1, 4, 5, 0, 'Most Visited', 'a7'), (17, 1, 5, 3, 1, NULL, 'a0'),
  (20, 2, NULL, 4, 0, 'news', 'a8'), (21, 1, 1, 20, 0, NULL, 'a9'),
  (22, 2, NULL, 4, 1, 'food', 'b1'), (23, 1, 1, 22, 0, NULL, 'b2'), (24, 1, 2, 22, 1, NULL, 'b3');
INSERT INTO moz_anno_attributes VALUES (1, 'bookmarkProperties/description');
INSERT INTO moz_items_annos VALUES (1, 12, 1, 'Tools for the web');
)sql";

// Runs an import job on one profile against the fixture's storage and flattens the stored
// locations into strings, so that a test can compare a whole import with one list. The tests
// differ in how the profile is found: by its folder, in Chromium's configuration folder, or
// through profiles.ini.
class BrowserBookmarksTest : public ImportFixture {
 protected:
  // The job borrows the fixture's storage and messages, so both are attached before the run and
  // detached after it. It runs to its end inside this call, as the cancel flag stays false, and
  // the result is complete on return.
  JobResult importProfile(const BrowserProfile& profile) {
    BrowserImportJob job(profile);
    job.attach(storage.get(), &messages);
    NoProgress none;
    const std::atomic_bool never{false};
    JobResult r = job.run(none, never);
    job.attach(nullptr, nullptr);
    return r;
  }
  // One string for each location, its five fields joined by '|'. Empty fields keep their bars: a
  // bookmark with neither comments nor site info ends in "||".
  QStringList imported() {
    QStringList out;
    for (const auto& r : locations())
      out << QStringList{r.Location, r.Description, r.Category, r.Comments, r.SiteInfo}.join('|');
    return out;
  }
};

TEST_F(BrowserBookmarksTest, FirefoxBookmarksComeFromACopyWithTheirFoldersTagsAndDescriptions) {
  const QString folder = path("firefox/abc.default-release");
  QDir().mkpath(folder);
  const QString places = folder + "/places.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(places).constData(), &db), SQLITE_OK);
  // Held open with its changes in the write-ahead log, as a running browser holds it.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // With automatic checkpoints off, these tables and rows stay in the log and are not moved into
  // the main file. An import that read places.sqlite alone would miss them; the size check on the
  // log proves that the setup holds.
  ASSERT_EQ(sqlite3_exec(db, kPlaces, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  ASSERT_TRUE(QFileInfo(places + "-wal").size() > 0);
  // The database and its log as one run of bytes, so that a change to either shows in the
  // comparison.
  auto contents = [&] {
    QByteArray bytes;
    for (const QString& file : {places, places + "-wal"}) {
      QFile f(file);
      f.open(QIODevice::ReadOnly);
      bytes += f.readAll();
    }
    return bytes;
  };
  const QByteArray before = contents();

  // No list of profiles is given here: the folder's own path is enough to find the profile.
  const auto profile = findBrowserProfile(BrowserKind::Firefox, {}, folder);
  ASSERT_TRUE(profile);
  const JobResult r = importProfile(*profile);
  EXPECT_EQ(contents(), before);  // the browser's files are only read
  // Closed only after the files were compared: when the last connection closes, SQLite moves the
  // log into the database and removes it, which would change the bytes by itself.
  sqlite3_close(db);
  ASSERT_TRUE(r.ok()) << r.text.toStdString();
  // Outside the tags folder there are five rows of type 1: 12, 14 and 17 are imported, while the
  // bookmarklet 15 and the "place:" query 16 are passed over. The separator and the rows under the
  // tags count in neither number.
  EXPECT_EQ(r.text, "3 bookmark(s) imported, 2 passed over.");
  // Nested folders become one category, "Tools: Web"; a bookmark directly under a root gets the
  // browser's name instead. Row 17 has no title, so its address serves as the description. The
  // tags come from the folders under "tags" whose rows point to the same place: place 1 is in
  // both, hence "news, food".
  EXPECT_EQ(imported(),
            (QStringList{"http://tools.example/|Werkzeug für Netze ☕|Tools: Web|Tags: food|"
                         "Tools for the web",
                         "https://bar.example/|https://bar.example/|Firefox||",
                         "https://café.example/menu|Café|Firefox|Tags: news, food|"
                         "The page says so"}));
  // The location records the path of the browser's own database.
  EXPECT_EQ(locations()[0].OriginalFilename, places);
}

TEST_F(BrowserBookmarksTest, ChromiumBookmarksFileIsReadWithItsFolders) {
  ScopedEnvironment env;
  // Both variables point into the test's folder, so the profiles of whoever runs the test do not
  // come into the list.
  env.set("XDG_CONFIG_HOME", path("config"));
  env.set("HOME", path("home"));
  const QString profile = path("config/chromium/Profile 1");
  QDir().mkpath(profile);
  QDir().mkpath(path("config/google-chrome/Default"));
  QFile bookmarks(profile + "/Bookmarks");
  ASSERT_TRUE(bookmarks.open(QIODevice::WriteOnly));
  bookmarks.write(R"json({"roots": {
    "bookmark_bar": {"type": "folder", "name": "Bookmarks bar", "children": [
      {"type": "url", "name": "Ärger & Co", "url": "https://bar.example/"},
      {"type": "folder", "name": "Reading", "children": [
        {"type": "folder", "name": "Deep", "children": [
          {"type": "url", "name": "Deep one", "url": "https://deep.example/"}]},
        {"type": "url", "name": "Marklet", "url": "javascript:void(0)"}]}]},
    "other": {"type": "folder", "name": "Other bookmarks", "children": [
      {"type": "url", "name": "Other", "url": "https://other.example/"}]},
    "synced": {"type": "folder", "name": "Mobile bookmarks", "children": []}},
    "version": 1})json");
  bookmarks.close();
  QFile state(path("config/chromium/Local State"));
  ASSERT_TRUE(state.open(QIODevice::WriteOnly));
  // Gives the folder "Profile 1" the shown name "Work". Further down the profile is found by
  // either, and "work" shows that case does not matter.
  state.write(R"({"profile": {"info_cache": {"Profile 1": {"name": "Work"}}}})");
  state.close();

  // Only the profile with a Bookmarks file, by the name the browser shows.
  const std::vector<BrowserProfile> profiles = browserProfiles(BrowserKind::Chromium);
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles[0].name, "Work");
  EXPECT_EQ(profiles[0].browser, "Chromium");
  ASSERT_TRUE(findBrowserProfile(BrowserKind::Chromium, profiles, "work"));
  ASSERT_TRUE(findBrowserProfile(BrowserKind::Chromium, profiles, "Profile 1"));
  EXPECT_FALSE(findBrowserProfile(BrowserKind::Chromium, profiles, "Play"));

  const JobResult r = importProfile(profiles[0]);
  // The bookmarklet is the one passed over. In the second import the three known addresses count
  // neither as imported nor as passed over, which leaves 0 and 1.
  EXPECT_EQ(r.text, "3 bookmark(s) imported, 1 passed over.");
  EXPECT_EQ(imported(), (QStringList{"https://bar.example/|Ärger & Co|Chromium||",
                                     "https://deep.example/|Deep one|Reading: Deep||",
                                     "https://other.example/|Other|Chromium||"}));
  // A second import adds nothing.
  EXPECT_EQ(importProfile(profiles[0]).text, "0 bookmark(s) imported, 1 passed over.");

  // A file that is no bookmarks file: said so, nothing added.
  ASSERT_TRUE(bookmarks.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // JSON that breaks off inside an array, so it cannot be parsed.
  bookmarks.write("{\"roots\": [");
  bookmarks.close();
  // Announced before the import, since the message comes up while the job runs.
  messages.expect("File Access Error");
  EXPECT_FALSE(importProfile(profiles[0]).ok());
}

TEST_F(BrowserBookmarksTest, FirefoxProfilesAreThoseProfilesIniListsWithBookmarks) {
  ScopedEnvironment env;
  env.set("HOME", path("home"));
  env.set("XDG_CONFIG_HOME", path("config"));
  const QString base = path("home/.mozilla/firefox");
  for (const char* p : {"a.default", "b.work", "c.empty"}) QDir().mkpath(base + "/" + p);
  // Empty files are enough: listing the profiles needs places.sqlite to be there, not to hold
  // tables. "c.empty" gets a folder without one.
  for (const char* p : {"a.default", "b.work"}) {
    QFile f(base + "/" + p + "/places.sqlite");
    f.open(QIODevice::WriteOnly);
  }
  QFile ini(base + "/profiles.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The sections cover a relative path, an absolute one and a profile without bookmarks. Their
  // numbers jump from 0 to 2, so a reader that stopped at the first gap would miss "Work".
  ini.write(
      "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\n"
      "Path=a.default\n\n[Profile2]\nName=Work\nIsRelative=0\nPath=" +
      QFile::encodeName(base) +
      "/b.work\nDefault=1\n\n[Profile3]\nName=Empty\n"
      "IsRelative=1\nPath=c.empty\n");
  ini.close();
  const std::vector<BrowserProfile> profiles = browserProfiles(BrowserKind::Firefox);
  QStringList names;
  // The star marks the default profile. It follows the Default=1 entry and not the name: the
  // profile called "default" has none.
  for (const auto& p : profiles) names << p.name + (p.isDefault ? "*" : "");
  EXPECT_EQ(names, (QStringList{"default", "Work*"}));
  EXPECT_EQ(findBrowserProfile(BrowserKind::Firefox, profiles, "b.work")->name, "Work");
  // Even a full path finds nothing when the folder has no places.sqlite.
  EXPECT_FALSE(findBrowserProfile(BrowserKind::Firefox, profiles, base + "/c.empty"));
}

}  // namespace
