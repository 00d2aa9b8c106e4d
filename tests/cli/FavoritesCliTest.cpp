// brenvolt-cli import --favorites / --firefox and validate --favorites: the
// counts and lines of the windows, the folder found through the Wine prefix,
// the profile to name when there are several, and the exit statuses.
#include <gtest/gtest.h>

#include <QDir>

#include "fakes/CliRunner.h"
#include "fakes/LinkServer.h"
#include "fakes/WinePrefix.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the import and validate commands on browser folders laid out on disk and checks exit
// status, output and error text. A test builds its Wine prefix or Firefox folder with write(),
// then calls cli(). The store is the fixture's folder, so later calls in a test see what earlier
// ones stored, as the repeated import does.
class FavoritesCliTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args) {
    return runCli(args, CliCall{folder.path(), folder.filePath(QStringLiteral("config"))});
  }
  void write(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
};

TEST_F(FavoritesCliTest, ImportsAndValidatesTheFavoritesTheWinePrefixNames) {
  WinePrefix wine;
  wine.nameFavorites("C:\\\\users\\\\me\\\\Favorites");
  const QString favorites = wine.driveFolder("users/me/Favorites");
  LinkServer server;
  write(favorites + "/Good.url", "[InternetShortcut]\nURL=" + server.url("/200").toUtf8() + "\n");
  write(favorites + "/Old/Gone.url",
        "[InternetShortcut]\nURL=" + server.url("/404").toUtf8() + "\n");
  // The commands treat this file differently: import leaves it out of its count of 2, while
  // validate reports it as a failed shortcut, giving 3 shortcuts with 1 passed and 2 failed.
  write(favorites + "/notes.txt", "not a shortcut");

  CliRun r = cli({"import", "--favorites"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "2 bookmark(s) imported.\n");
  EXPECT_EQ(cli({"import", "--favorites", favorites}).out, "0 bookmark(s) imported.\n");
  r = cli({"list", "--order", "Location"});
  // Good.url lies directly in the favorites folder and is filed under "Internet Explorer";
  // Gone.url takes its subfolder's name, Old.
  EXPECT_EQ(r.out.count("Internet Explorer"), 1);
  EXPECT_EQ(r.out.count("\tOld\t"), 1);

  r = cli({"validate", "--favorites"});
  EXPECT_EQ(r.status, 3) << r.err.toStdString();
  EXPECT_EQ(r.out.section('\n', 0, 1), "failed\tOld/Gone.url\t" + server.url("/404") +
                                           "\t404 Not Found\nfailed\tnotes.txt\t\tno address");
  EXPECT_TRUE(r.out.contains("3 shortcuts")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("1 passed, 2 failed")) << r.out.toStdString();
  // A folder of good shortcuts only: 0.
  QFile::remove(favorites + "/notes.txt");
  QFile::remove(favorites + "/Old/Gone.url");
  EXPECT_EQ(cli({"validate", "--favorites", favorites}).status, 0);

  // Options that do not go with --favorites are a usage error, status 2; a well-formed command
  // that names a missing folder ends with 1.
  EXPECT_EQ(cli({"import", "--favorites", "--type", "html"}).status, 2);
  EXPECT_EQ(cli({"validate", "--favorites", "--query", "Rating > 1"}).status, 2);
  r = cli({"import", "--favorites", folder.filePath("none")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("is not a folder")) << r.err.toStdString();
}

TEST_F(FavoritesCliTest, SeveralFirefoxProfilesAreNamedAndOneMustBeChosen) {
  WinePrefix wine;  // HOME of its own
  const QString base = wine.home() + "/.mozilla/firefox";
  // With IsRelative=1 a Path counts from the folder of profiles.ini, so the first profile is
  // base/a.default.
  write(base + "/profiles.ini",
        "[Profile0]\nName=default\nIsRelative=1\nPath=a.default\n\n"
        "[Profile1]\nName=work\nIsRelative=1\nPath=b.work\n");
  for (const char* p : {"a.default", "b.work"}) {
    // An empty file is a database with no tables: not a bookmarks file.
    write(base + "/" + p + "/places.sqlite", {});
  }
  CliRun r = cli({"import", "--firefox"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("Firefox: default (" + base + "/a.default)")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("Firefox: work (")) << r.err.toStdString();
  // The profile is chosen by its Name, not by its folder b.work. The error about the file's
  // contents shows that the choice succeeded and the empty database was reached.
  r = cli({"import", "--firefox", "work"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("not a Firefox bookmarks file")) << r.err.toStdString();
  r = cli({"import", "--firefox", "play"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("No Firefox profile is named play")) << r.err.toStdString();
}

}  // namespace
