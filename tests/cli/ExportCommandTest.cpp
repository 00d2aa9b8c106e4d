// brenvolt-cli export and fragment add|delete, run as the real program: a site
// list set up and written from a script, and a folder without write access.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>

#include "data/FileManager.h"
#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the command line program against a temporary store and compares its exit status, its
// messages and the files it writes. The first test builds categories, locations and fragments step
// by step, and its later exports depend on what those steps left behind. The second takes write
// access away from the folders before it exports, and TearDown gives it back.
class ExportCommandTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args, bool asNobody = false) {
    CliCall call{folder.path(), path(QStringLiteral("config"))};
    call.asNobody = asNobody;
    return runCli(args, call);
  }
  // The marker tells a file that is absent from one that is empty, and shows up in the failure
  // message of a comparison.
  QString text(const QString& file) {
    QFile f(path(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                       : QStringLiteral("<missing>");
  }
  // Entries can be deleted only from a folder that is writable, so the access has to be back
  // before the temporary folder is removed. In a test that made no "out" folder, that call merely
  // fails.
  void TearDown() override {
    for (const QString& d : {folder.path(), path(QStringLiteral("out"))})
      QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
};

TEST_F(ExportCommandTest, ASiteListSetUpAndWrittenFromAScript) {
  ASSERT_EQ(cli({"category", "add", "News"}).status, 0);
  ASSERT_EQ(cli({"category", "add", "_Before All"}).status, 0);
  ASSERT_EQ(cli({"add", "https://lwn.net/", "--category", "News", "--description", "LWN",
                 "--rating", "5"})
                .status,
            0);
  // Filed under "news" although the category is "News"; the csv export further down must give this
  // location too, under the category's own spelling.
  ASSERT_EQ(
      cli({"add", "https://git.example/", "--category", "news", "--description", "Git"}).status, 0);
  CliRun r =
      cli({"fragment", "add", "news", "--type", "before category", "--html", "<p>hello</p>"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // The same category and type as before in other letters: case does not make a second key.
  r = cli({"fragment", "add", "News", "--type", "Before Category", "--html", "<p>again</p>"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Duplicate Key Error"))) << r.err.toStdString();
  // A type outside the fixed choices is a usage error with status 2, while a category that is not
  // stored is a failure with status 1.
  EXPECT_EQ(cli({"fragment", "add", "News", "--type", "Somewhere", "--html", "x"}).status, 2);
  EXPECT_EQ(cli({"fragment", "add", "Nowhere", "--type", "After Category", "--html", "x"}).status,
            1);
  // This title reaches the page as the first half of "My Links - News"; the second half is the
  // category.
  ASSERT_EQ(cli({"fragment", "add", "_Before All", "--type", "Replace Title", "--html", "My Links"})
                .status,
            0);
  ASSERT_EQ(
      cli({"fragment", "add", "News", "--type", "After Category", "--html", "<p>bye</p>"}).status,
      0);
  // The first delete finds the fragment whatever the case of the name, and the second has nothing
  // left to delete. Its text "bye" must then be absent from the page.
  EXPECT_EQ(cli({"fragment", "delete", "NEWS", "--type", "After Category"}).status, 0);
  EXPECT_EQ(cli({"fragment", "delete", "NEWS", "--type", "After Category"}).status, 1);

  // The settings must be on disk before the export starts. The page expected below goes from the
  // closing head tag straight to the fragment, with no body tag.
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("config/brenvolt")));
  QFile ini(path(QStringLiteral("config/brenvolt/BRENVOLT.INI")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Settings]\nBodyInFrame=1\n");
  ini.close();

  r = cli({"export", path(QStringLiteral("site.htm")), "--type", "frame", "--rating"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("2\n"));
  // A frame export to site.htm writes two files: the frameset under the given name and the links
  // in site_m.htm.
  const QString page = text(QStringLiteral("site_m.htm"));
  EXPECT_TRUE(page.startsWith(
      QStringLiteral("<html><head><title>My Links - News</title></head>\n<p>hello</p>\n")))
      << page.toStdString();
  EXPECT_TRUE(page.endsWith(QStringLiteral("</ul></html>\n")));
  EXPECT_TRUE(page.contains(QStringLiteral(" ** Rating:  5**")));
  EXPECT_FALSE(page.contains(QStringLiteral("bye")));
  EXPECT_TRUE(text(QStringLiteral("site.htm")).contains(QStringLiteral("</frameset>")));

  // The relative name is read back from the store folder. Git comes before LWN by description,
  // although LWN was added first.
  r = cli({"export", "links.txt", "--type", "csv", "--category", "NEWS", "--order", "description"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(
      text(QStringLiteral("links.txt")),
      QStringLiteral(
          "\"News\",\"https://git.example/\",\"Git\"\n\"News\",\"https://lwn.net/\",\"LWN\"\n"));
  EXPECT_EQ(cli({"export", "x.htm", "--type", "fancy"}).status, 2);
  EXPECT_EQ(cli({"export", "x.htm"}).status, 2);

  // Neither the History table nor BRENVOLT.INI took anything from the runs.
  HistoryFile history(*storage, messages);
  ASSERT_EQ(history.open(), kOpened);
  EXPECT_EQ(history.records(), 0);
  // The whole text is compared, so an added key would show as well as a changed one.
  EXPECT_EQ(text(QStringLiteral("config/brenvolt/BRENVOLT.INI")),
            QStringLiteral("[Settings]\nBodyInFrame=1\n"));
}

TEST_F(ExportCommandTest, AFolderWithoutWriteAccessIsReportedAndTheOldFileStays) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("https://lwn.net/"), QStringLiteral("News"),
                          QStringLiteral("LWN")));
  {
    CatHTMLFile fragments(*storage, messages);  // made now: the folder will take no new file
    ASSERT_EQ(fragments.open(), kOpened);
  }
  storage.reset();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
  {
    QFile old(path(QStringLiteral("out/links.htm")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the earlier export\n");
  }
  // The store stays readable for the run; the output folder takes no new file.
  const auto readable = QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup;
  for (const auto& name : QDir(folder.path()).entryList(QDir::Files))
    QFile::setPermissions(path(name), readable);
  // The old file stays writable for its owner, so for that user only the folder stands in the way
  // of a new file.
  QFile::setPermissions(path(QStringLiteral("out/links.htm")), readable | QFile::WriteOwner);
  // The execute bits stay on, since without them no file inside could be reached by its path.
  // Whatever has to be created in the folder must exist by now.
  QFile::setPermissions(folder.path(),
                        readable | QFile::ExeOwner | QFile::ExeOther | QFile::ExeGroup);
  QFile::setPermissions(path(QStringLiteral("out")),
                        readable | QFile::ExeOwner | QFile::ExeOther | QFile::ExeGroup);

  // Permission bits do not hold back root, so this run asks for asNobody.
  const CliRun r = cli({"export", path(QStringLiteral("out/links.htm")), "--type", "table"}, true);
  EXPECT_EQ(r.status, 1);
  // The reason after the last colon is left unchecked.
  EXPECT_TRUE(r.err.contains(QStringLiteral("Export Error: Error adding to ") +
                             path(QStringLiteral("out/links.htm")) + QStringLiteral(": ")))
      << r.err.toStdString();
  EXPECT_EQ(r.out, QString());
  EXPECT_EQ(text(QStringLiteral("out/links.htm")), QStringLiteral("the earlier export\n"));
  // One name in the folder means that no half-written or temporary file was left beside the old
  // one.
  EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files),
            QStringList{QStringLiteral("links.htm")});
}

}  // namespace
