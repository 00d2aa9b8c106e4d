// brenvolt-cli list and the other commands that only read: queries on the category's fields,
// passwords left out of JSON, the one line of usage of a usage error, and folders without data.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/FileManager.h"
#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Each test stores records through the file classes on the fixture's storage, runs the command on
// the same folder, and compares its exit status, standard output and standard error with expected
// text. Before most runs storage is reset, so the command opens the folder with no store of the
// test's own beside it. The helpers work on one folder unless cli is given another home, so a test
// that checks for files left behind has to look at the folder it passed.
class ListCommandTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args, const QString& home = {}) {
    // An empty home stands for the fixture's folder. The working directory stays the fixture's
    // folder even when home names another, so a test with its own home changes only where the data
    // is looked for.
    CliCall call{home.isEmpty() ? folder.path() : home};
    call.workingDirectory = folder.path();
    return runCli(args, call);
  }
  void makeCategory(const QString& name, const QString& description, int flag) {
    CategoriesFile f(*storage, messages);
    // An ASSERT in a void helper ends only the helper. The test that called it goes on, without
    // the record, and is still marked as failed.
    ASSERT_EQ(f.open(), kOpened);
    CategoryRecord c;
    c.Category = name;
    c.Description = description;
    c.Flag = flag;
    ASSERT_TRUE(f.insert(c));
  }
  void makeLocation(const QString& description, const QString& category,
                    const QString& password = {}) {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    LocationRecord r;
    r.Location = QStringLiteral("http://%1.example/").arg(description.toLower());
    r.Description = description;
    r.Category = category;
    r.Password = password;
    ASSERT_TRUE(f.insert(r));
  }
  // The descriptions of what `list --query` prints, in description order.
  QString listed(const QString& query) {
    const CliRun run = cli({"list", "--query", query});
    // EXPECT, since ASSERT returns without a value and cannot be used in a method that returns
    // one. After a failure the columns of whatever was printed are still returned.
    EXPECT_EQ(run.status, 0) << query.toStdString() << ": " << run.err.toStdString();
    return firstColumns(run.out);
  }
};

TEST_F(ListCommandTest, TheCategorysFieldsSelectTheLocationsFiledUnderIt) {
  makeCategory("News", "Daily news", 0);
  makeCategory("Tools", "Handy things", 1);
  makeCategory("Misc", "", 0);
  makeLocation("Beta", "News");
  makeLocation("Gamma", "NEWS");  // filed under News in other letters
  makeLocation("Alpha", "Tools");
  makeLocation("Delta", "Misc");
  storage.reset();
  // Gamma is filed under "NEWS". The CAT: fields reach its category whatever the letter case, so
  // CAT:Category = 'News' gives Beta and Gamma, while the location's own Category = 'News' is
  // compared exactly and gives Beta alone. For CAT:Flag = 0 AND NOT CAT:Description CONTAINS
  // 'news', the flag leaves News and Misc, the description takes News out, and Delta remains.
  const std::pair<const char*, const char*> cases[] = {
      {"CAT:Description CONTAINS 'news'", "Beta,Gamma"},
      {"CAT:Category = 'News'", "Beta,Gamma"},
      {"cat:category = 'Tools' OR CAT:Category = 'Misc'", "Alpha,Delta"},
      {"CAT:Flag = 1", "Alpha"},
      {"CAT:Flag = 0 AND NOT CAT:Description CONTAINS 'news'", "Delta"},
      {"CAT:Description = ''", "Delta"},
      {"Category = 'News' AND CAT:Flag = 0", "Beta"},
      {"CAT:Description = 'x''; DROP TABLE Categories; --'", ""},
  };
  for (const auto& [query, expected] : cases)
    EXPECT_EQ(listed(QString::fromUtf8(query)), QString::fromUtf8(expected)) << query;
  // In the last query the doubled quote keeps the DROP TABLE words inside the quoted value, so
  // they are compared with descriptions and match none. The three lines are News, Tools and Misc.
  EXPECT_EQ(cli({"categories"}).out.count(u'\n'), 3) << "the categories are whole";
}

TEST_F(ListCommandTest, AValueOutsideItsChoicesIsRefused) {
  makeCategory("News", "", 0);
  makeLocation("Beta", "News");
  storage.reset();
  // The last member is the number of lines expected on standard output. Characters are counted
  // from 1: in "Validated = 3" the value starts at 13, and in "CAT:Flag = 'set'" position 12 is
  // the opening quote, though the message shows the value without quotes. Beta is stored with
  // Validated left at its default, so Unknown finds it and 2 does not.
  const struct {
    const char* query;
    int status;
    const char* err;
    int listed;
  } cases[] = {
      {"Validated = 3", 1,
       "URL:Validated holds Unknown, Passed or Failed (0, 1, 2): \"3\" at character 13 is not "
       "one of them.\n",
       0},
      {"Validated = 99999", 1,
       "URL:Validated holds Unknown, Passed or Failed (0, 1, 2): \"99999\" at character 13 is "
       "not one of them.\n",
       0},
      {"Validated = 'Maybe'", 1,
       "URL:Validated holds Unknown, Passed or Failed (0, 1, 2): \"Maybe\" at character 13 is "
       "not one of them.\n",
       0},
      {"CAT:Flag = 'set'", 1,
       "CAT:Flag holds numbers: \"set\" at character 12 is not one of them.\n", 0},
      {"Validated = 2", 0, "", 0},
      {"Validated = Unknown", 0, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const CliRun run = cli({"list", "--query", c.query});
    EXPECT_EQ(run.status, c.status);
    // The whole text is compared, so the two accepted queries must also leave standard error
    // empty.
    EXPECT_EQ(run.err, QString::fromUtf8(c.err));
    EXPECT_EQ(run.out.count(u'\n'), c.listed);
  }
}

TEST_F(ListCommandTest, JsonLeavesThePasswordsOutUnlessAskedFor) {
  makeCategory("News", "", 0);
  makeLocation("Beta", "News", "s3cret");
  storage.reset();
  // A query may select by password without the password being printed: the second case finds the
  // record by it and must still leave it out. It takes both --json and --show-passwords to show
  // it.
  const struct {
    QStringList args;
    bool shown;
  } cases[] = {
      {{"list", "--json"}, false},
      {{"list", "--json", "--query", "Password = 's3cret'"}, false},
      {{"list", "--json", "--show-passwords"}, true},
      {{"list", "--show-passwords"}, false},  // the plain columns have none
      {{"list"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const CliRun run = cli(c.args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // One location is stored, so both the plain form and the JSON form print one line.
    EXPECT_EQ(run.out.count(u'\n'), 1);
    EXPECT_EQ(run.out.contains("s3cret"), c.shown);
    // The checks below parse the output as JSON, which the plain columns are not.
    if (!c.args.contains("--json")) continue;
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o.value("Description").toString(), "Beta");
    EXPECT_EQ(o.contains("Password"), c.shown);
    // A missing key reads as an empty string, so this line alone could not tell a field left out
    // from an empty one. The check of the key above it does that.
    EXPECT_EQ(o.value("Password").toString(), c.shown ? "s3cret" : "");
  }
}

TEST_F(ListCommandTest, AUsageErrorGivesTheOneLineOfUsageOfItsCommand) {
  makeCategory("News", "", 0);
  storage.reset();
  const QString list =
      "Usage: brenvolt-cli list [--order KEY] [--category NAME] [--query EXPR] [--json "
      "[--show-passwords]]";
  const QString program =
      "Usage: brenvolt-cli COMMAND [OPTIONS] (brenvolt-cli --help lists the commands)";
  // Once a command is recognised, its own usage line follows the problem, also for commands of two
  // words such as category add. With an unknown command, or none, the usage of the whole program
  // follows; an option alone, as in {"--json"}, counts as no command.
  const struct {
    QStringList args;
    QString problem;
    QString usage;
  } cases[] = {
      {{"list", "everything"}, "list: a word too many (everything)", list},
      {{"list", "--order", "Nowhere"}, "unknown order Nowhere", list},
      {{"list", "--query"}, "--query needs a value", list},
      {{"list", "--type", "csv"}, "list takes no --type", list},
      {{"list", "--bogus"}, "unknown option --bogus", list},
      {{"list", "--json=yes"}, "--json takes no value", list},
      {{"delete"}, "delete: a word is missing", "Usage: brenvolt-cli delete URL"},
      {{"category", "add", "A", "--json"},
       "category add takes no --json",
       "Usage: brenvolt-cli category add NAME [--description TEXT]"},
      {{"add", "http://a.example/", "--category", "News", "--rating"},
       "--rating needs a value",
       "Usage: brenvolt-cli add URL --category NAME [--description TEXT] [--rating N] "
       "[--keyword TEXT] [--comments TEXT] [--site-info TEXT] [--user-name TEXT] [--password "
       "TEXT] [--custom1 TEXT] [--custom2 TEXT] [--custom3 TEXT]"},
      {{"export", "out.htm"},
       "export needs --type table|simple|frame|ascii|csv|jsonl",
       "Usage: brenvolt-cli export FILE --type table|simple|frame|ascii|csv|jsonl [--category "
       "NAME] "
       "[--order location|description] [--site-info] [--rating] [--show-passwords]"},
      {{"fragment", "delete", "News", "--type", "Nowhere"},
       "--type must be one of: Replace Title, Before Category, Before Category Title, After "
       "Category Title, After Category",
       "Usage: brenvolt-cli fragment delete CATEGORY --type TYPE"},
      {{"lst"}, "unknown command lst", program},
      {{"category", "frob"}, "unknown command category frob", program},
      {{"--json"}, "no command", program},
      {{}, "no command", program},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const CliRun run = cli(c.args);
    // Status 2 sets a wrong command line apart from status 1, which the other tests expect for a
    // refused query value or a folder without data.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QString());
    // Standard error is exactly two lines, the problem after the program's name and then the
    // usage. A further line, or a usage text wrapped over lines, would fail here.
    EXPECT_EQ(run.err, "brenvolt-cli: " + c.problem + '\n' + c.usage + '\n');
  }
}

TEST_F(ListCommandTest, AReadingCommandOnAFolderWithoutDataSaysSoAndMakesNothing) {
  storage.reset();  // the fixture's store made only the transaction file
  ASSERT_TRUE(QDir(folder.path()).mkdir("empty"));
  const QString empty = path("empty");
  const QString missing = path("missing");
  // The verb is the last word of the message. The commands that list something share "list", and
  // check has its own.
  const struct {
    QStringList args;
    const char* verb;
  } commands[] = {
      {{"list"}, "list"},       {{"list", "--json", "--query", "Rating > 5"}, "list"},
      {{"categories"}, "list"}, {{"fragments", "--json"}, "list"},
      {{"check"}, "check"},     {{"query", "list"}, "list"},
  };
  // Three kinds of folder without data: one that is empty, one that does not exist, and the
  // fixture's own, which holds the transaction file and the folder made above.
  for (const QString& home : {empty, missing, folder.path()}) {
    for (const auto& c : commands) {
      SCOPED_TRACE((home + ": " + c.args.join(u' ')).toStdString());
      // For a folder that does not exist the entry list is empty both before and after, and would
      // also be empty if the command made the bare folder. The check after the loops covers that
      // case.
      const QStringList before = QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

      const CliRun run = cli(c.args, home);

      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, QString());
      EXPECT_EQ(run.err, QStringLiteral("No data in %1: nothing to %2.\n").arg(home, c.verb));
      EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
}

// A folder that holds data but not the file of the table listed: nothing listed, nothing made.
TEST_F(ListCommandTest, ATableWithoutItsFileListsNothing) {
  makeCategory("News", "", 0);
  storage.reset();
  // Only a category has been stored, so these two files must not exist yet. Without these checks
  // the ones at the end could not tell whether a command had made them.
  ASSERT_FALSE(QFileInfo::exists(path("URL_H.db")));
  ASSERT_FALSE(QFileInfo::exists(path("URLDATA.db")));
  for (const char* command : {"fragments", "list"}) {
    SCOPED_TRACE(command);
    const CliRun run = cli({command});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString());
  }
  EXPECT_FALSE(QFileInfo::exists(path("URL_H.db")));
  EXPECT_FALSE(QFileInfo::exists(path("URLDATA.db")));
  // The category made at the start is still listed: its name, a tab, and an empty description.
  EXPECT_EQ(cli({"categories"}).out, "News\t\n");
}

}  // namespace

namespace {

// Every text as Qt's own JSON writer would give it: the quote, the backslash
// and the control characters escaped, other characters as they are.
TEST_F(ListCommandTest, JsonLinesHoldEveryTextAsAJsonWriterEscapesIt) {
  makeCategory("Odd", "", 0);
  LocationsFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  LocationRecord r;
  r.Location = QStringLiteral("http://odd.example/");
  r.Category = QStringLiteral("Odd");
  r.Description = QStringLiteral("Quote \" back \\ slash / caf\u00e9 \u4e2d \U0001F600 del \x7f");
  // A hex escape in a C++ literal takes in every hex digit that follows it. Here \x01 and \x1f are
  // each followed by another backslash; a letter from a to f in that place would change the
  // character.
  r.SiteInfo = QStringLiteral("line\none\ttab\rcr\x01\x1f\b\f end");
  r.Password = QStringLiteral("secret");
  ASSERT_TRUE(f.insert(r));
  // The file is closed before the command runs, but storage stays open in this test while the
  // command reads the same folder.
  f.close();
  for (const bool passwords : {false, true}) {
    SCOPED_TRACE(passwords);
    QStringList args{"list", "--json"};
    if (passwords) args << "--show-passwords";
    const CliRun run = cli(args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonObject expected;
    // fields and members run in parallel: entry i of one names the column that entry i of the
    // other points to. The expected object is built from them, so a new column is covered without
    // a change here, as long as both keep the same order.
    const auto& fields = LocationRecord::table().fields;
    const auto& m = members<LocationRecord>();
    for (size_t i = 0; i < m.size(); ++i) {
      if (!passwords && fields[i].name == QLatin1String("Password")) continue;
      // A member is either a QString or an int. With a third type in the variant, the std::get in
      // the else branch would throw.
      if (auto p = std::get_if<QString LocationRecord::*>(&m[i]))
        expected.insert(fields[i].name, r.*(*p));
      else
        expected.insert(fields[i].name, r.*std::get<int LocationRecord::*>(m[i]));
    }
    // QJsonObject keeps its keys sorted, so the order of insertion above does not matter, and the
    // command has to write its keys in that same sorted order to match byte for byte.
    EXPECT_EQ(run.out.toUtf8(), QJsonDocument(expected).toJson(QJsonDocument::Compact) + '\n');
  }
}

// The listing is written as it is read: its first line comes while the
// command still reads the table (which then keeps another program's change
// from committing), not after a read of every record.
TEST_F(ListCommandTest, ListJsonWritesItsFirstLineWhileStillReadingTheTable) {
  makeCategory("Many", "", 0);
  constexpr int kRecords = 20000;  // far more output than a pipe holds
  {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    // The records go in as one batch, and flushBatch has to succeed before the command is started,
    // or the listing would not have the number of lines counted at the end.
    ASSERT_TRUE(f.beginBatch());
    for (int i = 0; i < kRecords; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://site%1.example/").arg(i);
      r.Category = QStringLiteral("Many");
      r.Description =
          QStringLiteral("Site %1 with a description long enough to fill a pipe").arg(i);
      ASSERT_TRUE(f.tryInsert(r));
    }
    ASSERT_TRUE(f.flushBatch());
  }
  storage.reset();

  // The process is driven directly because a CliRun carries the exit status, which is known only
  // once the command has ended, and this test has to act while it runs.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("BRENVOLT_HOME"), folder.path());
  env.insert(QStringLiteral("BRENVOLT_PASSPHRASE"), kTestPassphrase);
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder.path());
  p.start(QStringLiteral(BRENVOLT_CLI), {"list", "--json"});
  ASSERT_TRUE(p.waitForStarted());
  while (!p.canReadLine()) ASSERT_TRUE(p.waitForReadyRead(30000));
  const QByteArray first = p.readLine();
  // QProcess empties the pipe only inside its wait calls or an event loop. None is entered between
  // here and the loop that gathers the rest, so the pipe fills and the command stays blocked. A
  // wait added in between would let it read on, and the update below could then succeed.
  ASSERT_EQ(p.state(), QProcess::Running);
  EXPECT_EQ(QJsonDocument::fromJson(first).object().value("Description").toString(),
            QStringLiteral("Site 0 with a description long enough to fill a pipe"));

  // The command is held by the full pipe in the middle of its read: a change cannot commit.
  storage = makeStorage(0);
  {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    auto r = f.fetchPosition(kRecords);
    ASSERT_TRUE(r);
    r->Rating = 5;
    EXPECT_FALSE(f.tryUpdate(*r));
  }
  storage.reset();

  QByteArray rest;
  // Output can still be buffered after the process has ended, so the loop goes on until both the
  // process and the buffer are done.
  while (p.state() == QProcess::Running || p.bytesAvailable() > 0) {
    p.waitForReadyRead(1000);
    rest += p.readAll();
  }
  EXPECT_EQ(p.exitCode(), 0);
  // One line was already taken by readLine above, so 19999 of the 20000 remain.
  EXPECT_EQ(rest.count('\n'), kRecords - 1);
}

}  // namespace
