// brenvolt-cli query list, save and delete, and --query @NAME in list and validate: each run is
// a new process over the same folder, so what one run saves the next one finds.
#include <gtest/gtest.h>

#include <QDir>

#include "data/FileManager.h"
#include "fakes/CliRunner.h"
#include "fakes/LinkServer.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Saves, lists, runs and deletes named queries through separate runs of the command, so a saved
// query can reach the next run only through the files in the folder. Locations are stored
// beforehand through the file class, with a rating that the saved expressions select by.
class QueryCommandTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args, const QString& home = {}) {
    // Only the first member, the data folder, follows home. The second one and the working
    // directory stay the fixture's folder.
    CliCall call{home.isEmpty() ? folder.path() : home, folder.path()};
    call.workingDirectory = folder.path();
    return runCli(args, call);
  }
  void makeLocation(const QString& url, const QString& description, int rating) {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    LocationRecord r;
    r.Location = url;
    r.Description = description;
    r.Category = QStringLiteral("News");
    r.Rating = rating;
    ASSERT_TRUE(f.insert(r));
  }
  // The descriptions that `list --query` prints.
  QString listed(const QString& query) {
    const CliRun run = cli({"list", "--query", query});
    EXPECT_EQ(run.status, 0) << query.toStdString() << ": " << run.err.toStdString();
    return firstColumns(run.out);
  }
};

TEST_F(QueryCommandTest, SavedQueriesAreListedRunByNameReplacedAndDeleted) {
  ASSERT_TRUE(addCategory("News"));
  makeLocation("http://a.example/", "Alpha", 9);
  makeLocation("http://b.example/", "Beta", 2);
  storage.reset();

  EXPECT_EQ(cli({"query", "save", "Good ones", "Rating >= 8"}).status, 0);
  // A value stays a value in a saved query too.
  EXPECT_EQ(cli({"query", "save", "Odd", "Description = 'x''; DROP TABLE Locations; --'"}).status,
            0);
  // An expression is compiled before it is saved. The misspelt field is refused with its position,
  // and the listing below shows that "Bad" was not stored.
  const CliRun bad = cli({"query", "save", "Bad", "Ratin >= 8"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "Unknown field \"Ratin\" at character 1.\n");
  EXPECT_EQ(cli({"query", "list"}).out,
            "Good ones\tRating >= 8\nOdd\tDescription = 'x''; "
            "DROP TABLE Locations; --'\n");

  EXPECT_EQ(listed("@Good ones"), "Alpha");
  EXPECT_EQ(listed("@good ONES"), "Alpha");  // the name in any letter case
  EXPECT_EQ(listed("@Odd"), "");
  // Saving under a name already taken replaces its expression.
  EXPECT_EQ(cli({"query", "save", "good ones", "Rating < 5"}).status, 0);
  // The second save used "good ones" in other letters and still replaced the first: Rating < 5 now
  // selects Beta with 2, no longer Alpha with 9.
  EXPECT_EQ(listed("@Good ones"), "Beta");
  EXPECT_EQ(cli({"query", "delete", "GOOD ONES"}).status, 0);
  // A single line is left, which also shows that the replacing save had not added a second entry
  // beside the old one.
  EXPECT_EQ(cli({"query", "list", "--json"}).out,
            "{\"Description\":\"Odd\",\"Expression\":\"Description = 'x''; DROP TABLE "
            "Locations; --'\"}\n");
  // An empty expression selects every location, so both must still be there after the query with
  // DROP TABLE in its value has run.
  EXPECT_EQ(listed(""), "Alpha,Beta") << "the locations are whole";

  // An unknown name is refused, whichever command meets it.
  const struct {
    // A name that is not stored, an @ with nothing after it and a blank name on saving have
    // different messages, but all end with status 1 and no output.
    QStringList args;
    const char* err;
  } unknown[] = {
      {{"list", "--query", "@Good ones"}, "No saved query named Good ones.\n"},
      {{"validate", "--query", "@Good ones"}, "No saved query named Good ones.\n"},
      {{"query", "delete", "Good ones"}, "No saved query named Good ones.\n"},
      {{"list", "--query", "@"}, "The name of a saved query must follow @.\n"},
      {{"query", "save", " ", "Rating = 1"}, "Query Description must be entered.\n"},
  };
  for (const auto& c : unknown) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const CliRun run = cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString::fromUtf8(c.err));
  }
}

TEST_F(QueryCommandTest, AStoredQueryThatNoLongerCompilesIsNamedAndNotRun) {
  ASSERT_TRUE(addCategory("News"));
  makeLocation("http://a.example/", "Alpha", 9);
  // The command refuses to save such an expression, as the test above shows, so it is put in
  // through the file class.
  SavedQueriesFile queries(*storage, messages);
  ASSERT_EQ(queries.open(), kOpened);
  SavedQueryRecord stale{"Old", "Ratin >= 8"};  // a field that is there no more
  ASSERT_TRUE(queries.insert(stale));
  queries.close();
  storage.reset();
  // The query is asked for as "@old", and the message gives the name as it is stored, "Old".
  const CliRun run = cli({"list", "--query", "@old"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, QString());
  EXPECT_EQ(run.err,
            "The saved query \"Old\" no longer compiles: Unknown field \"Ratin\" at character "
            "1.\n");
}

TEST_F(QueryCommandTest, AnUnknownNameOnAFolderWithoutDataMakesNothing) {
  storage.reset();
  ASSERT_TRUE(QDir(folder.path()).mkdir("empty"));
  const QString empty = path("empty");
  const CliRun run = cli({"list", "--query", "@News"}, empty);
  EXPECT_EQ(run.status, 1);
  // The name is looked up before the data is missed: a plain list on such a folder reports "No
  // data in" instead.
  EXPECT_EQ(run.err, "No saved query named News.\n");
  EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(QueryCommandTest, ValidateTestsOnlyWhatTheSavedQuerySelects) {
  LinkServer server;
  ASSERT_TRUE(addCategory("News"));
  makeLocation(server.url("/200"), "Alpha", 9);
  makeLocation(server.url("/500"), "Beta", 2);
  storage.reset();
  ASSERT_EQ(cli({"query", "save", "Top", "Rating > 5"}).status, 0);
  const CliRun run = cli({"validate", "--query", "@Top"});
  // Status 0 means that no tested link failed. Beta's address answers with an error, so testing it
  // as well would have changed the status.
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  // The columns are the result, the status code, the address, an empty column and the server's
  // answer.
  EXPECT_TRUE(run.out.startsWith("passed\t200\t" + server.url("/200") + "\t\t200 OK\n"))
      << run.out.toStdString();
  EXPECT_FALSE(run.out.contains("/500"));
}

}  // namespace
