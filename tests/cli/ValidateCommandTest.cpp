// brenvolt-cli validate against the loopback server: its lines, its JSON,
// its exit status, and its refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "fakes/CliRunner.h"
#include "fakes/LinkServer.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the validate command through runCli() on a store in the test's own folder, with links
// answered by a loopback server. A test fills the store through the fixture's storage and lets go
// of that storage before the command works on the same folder. Results are then read back from the
// printed lines, the JSON objects, the exit status, or a later list command. Status 0 means the
// tested links passed, 3 that a link failed, 1 a bad query or passphrase, and 2 a bad command
// line.
class ValidateCommandTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args, const QString& passphrase = kTestPassphrase) {
    return runCli(args, CliCall{folder.path(), folder.path(), passphrase});
  }
  LinkServer server;
};

TEST_F(ValidateCommandTest, OneLinePerTestedLocationAndTheExitStatusOfTheWorst) {
  ASSERT_TRUE(addCategory("A"));
  ASSERT_TRUE(addLocation(server.url("/301"), "A"));
  ASSERT_TRUE(addLocation(server.url("/200"), "A"));
  ASSERT_TRUE(addLocation("mailto:someone@example.org", "A"));
  storage.reset();

  CliRun good = cli({"validate"});
  EXPECT_EQ(good.status, 0) << good.err.toStdString();
  QStringList lines = good.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3);
  // Only the two result lines are sorted; the summary stays at index 2. Both begin with the same
  // verdict, status and server address, so "/200" sorts before "/301".
  std::sort(lines.begin(), lines.begin() + 2);  // in the order the answers came
  EXPECT_EQ(lines[0], "passed\t200\t" + server.url("/200") + "\t\t200 OK");
  // A redirect is reported with the status of the page it led to, and the fourth field, empty for
  // a direct answer, names that page.
  EXPECT_EQ(lines[1],
            "passed\t200\t" + server.url("/301") + "\t" + server.url("/200") + "\t200 OK");
  // Three locations are stored but two are counted: the mailto address is not tested.
  EXPECT_TRUE(lines[2].startsWith("Tested 2 links in ")) << lines[2].toStdString();

  // addLocation() needs the storage again; it is released once more before the next run.
  storage = makeStorage();
  ASSERT_TRUE(addLocation(server.url("/500"), "A"));
  storage.reset();
  CliRun bad =
      cli({"validate", "--json", "--concurrency", "2", "--per-host", "1", "--timeout", "5"});
  EXPECT_EQ(bad.status, 3) << bad.err.toStdString();
  const QStringList objects = bad.out.split('\n', Qt::SkipEmptyParts);
  // With --json the output holds nothing but one object per tested link, so three here; the
  // summary goes to the error output, as the check for "1 failed" shows.
  ASSERT_EQ(objects.size(), 3);
  QJsonObject failed;
  // Answers come in no fixed order, so the object is picked by its address.
  for (const QString& l : objects)
    if (l.contains("/500")) failed = QJsonDocument::fromJson(l.toUtf8()).object();
  EXPECT_EQ(failed.value("Location").toString(), server.url("/500"));
  EXPECT_EQ(failed.value("Verdict").toString(), "failed");
  EXPECT_EQ(failed.value("Status").toInt(), 500);
  EXPECT_EQ(failed.value("MovedTo").toString(), "");
  EXPECT_EQ(failed.value("Reason").toString(), "500 Internal Server Error");
  // This location was added after the first run, so it has no earlier verdict.
  EXPECT_EQ(failed.value("Before").toString(), "unknown");
  EXPECT_TRUE(failed.value("Seconds").isDouble());
  EXPECT_TRUE(bad.err.contains("1 failed")) << bad.err.toStdString();

  // The results are in the database.
  CliRun list = cli({"list", "--json"});
  for (const QString& l : list.out.split('\n', Qt::SkipEmptyParts)) {
    const QJsonObject o = QJsonDocument::fromJson(l.toUtf8()).object();
    if (o.value("Location").toString().startsWith("mailto:")) continue;
    EXPECT_NE(o.value("LastValidated").toInt(), 0) << l.toStdString();
  }
}

// Three runs build on each other, since the verdict one run stores is what the next compares with.
// The shop's page goes from passed to failed to passed again, while /404 and /410 fail throughout.
TEST_F(ValidateCommandTest, EndsWithTheReasonsAndWhatChangedSinceTheLastRun) {
  ASSERT_TRUE(addCategory("A"));
  ASSERT_TRUE(addLocation(server.url("/every/shop/1"), "A"));
  ASSERT_TRUE(addLocation(server.url("/404"), "A"));
  ASSERT_TRUE(addLocation(server.url("/410"), "A"));
  storage.reset();
  // The first run without the probe: the shop's page passes.
  CliRun first = cli({"validate", "--no-soft404"});
  EXPECT_EQ(first.status, 3) << first.err.toStdString();
  EXPECT_TRUE(first.out.contains("passed\t200\t" + server.url("/every/shop/1") + "\t\t200 OK\n"))
      << first.out.toStdString();
  EXPECT_TRUE(first.out.contains("\n      1  404 Not Found\n      1  410 Gone\n"))
      << first.out.toStdString();

  // With it, the page is a soft 404: the one location that turned.
  CliRun second = cli({"validate", "--changed-only"});
  EXPECT_EQ(second.status, 3);
  // A heading with no entries is still printed, with a count of 0. The two lists must be the very
  // end of the output.
  const QString expected = QStringLiteral(
                               "Passed before, failed now (1):\n  %1\tsoft 404 (the site answers "
                               "every address with this page)\nFailed before, passed now (0):\n")
                               .arg(server.url("/every/shop/1"));
  // --changed-only narrows what is printed, not what is tested: all three links are counted.
  EXPECT_TRUE(second.out.startsWith("Tested 3 links in ")) << second.out.toStdString();
  EXPECT_TRUE(second.out.endsWith(expected)) << second.out.toStdString();
  CliRun json = cli({"validate", "--changed-only", "--json", "--no-soft404"});
  const QStringList objects = json.out.split('\n', Qt::SkipEmptyParts);
  // /404 and /410 failed before and fail again, so the shop's page is the only object left.
  ASSERT_EQ(objects.size(), 1) << json.out.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(objects[0].toUtf8()).object();
  EXPECT_EQ(o.value("Before").toString(), "failed");
  EXPECT_EQ(o.value("Verdict").toString(), "passed");
  EXPECT_TRUE(json.err.contains("Failed before, passed now (1):")) << json.err.toStdString();
}

TEST_F(ValidateCommandTest, TestsOnlyWhatTheQuerySelects) {
  ASSERT_TRUE(addCategory("A"));
  ASSERT_TRUE(addCategory("B"));
  ASSERT_TRUE(addLocation(server.url("/200"), "A"));
  ASSERT_TRUE(addLocation(server.url("/500"), "B"));
  storage.reset();
  // No mailto address is stored, so the second condition matches nothing and the query selects the
  // location in A alone. Status 0 also shows that /500 in B was not tested.
  CliRun r = cli({"validate", "--json", "--query", "Category = 'A' OR Location CONTAINS 'mailto'"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << r.out.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(lines[0].toUtf8()).object().value("Location").toString(),
            server.url("/200"));
  // The location left out keeps its state.
  CliRun after = cli({"list", "--json", "--query", "Validated = Unknown"});
  ASSERT_EQ(after.out.count('\n'), 1) << after.out.toStdString();
  EXPECT_TRUE(after.out.contains(server.url("/500")));

  CliRun bad = cli({"validate", "--query", "Validated = Maybe"});
  EXPECT_EQ(bad.status, 1);
  // Characters are counted from 1: "Validated" takes 1 to 9, the equals sign 11, and "Maybe"
  // starts at 13.
  EXPECT_EQ(bad.err, "Unknown field \"Maybe\" at character 13.\n");
}

TEST_F(ValidateCommandTest, RefusesWhatItCannotDo) {
  struct Case {
    QStringList args;
    int status;
  };
  // A query that cannot be used gives status 1. A missing value, a concurrency of 0 and an unknown
  // option are errors of the command line and give 2.
  for (const Case& c :
       {Case{{"validate", "--query", "x"}, 1}, Case{{"validate", "--timeout"}, 2},
        Case{{"validate", "--concurrency", "0"}, 2}, Case{{"validate", "--bogus"}, 2}}) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    CliRun r = cli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.err.isEmpty());
  }
  ASSERT_TRUE(addCategory("A"));
  ASSERT_TRUE(addLocation(server.url("/200"), "A"));
  storage.reset();
  // The same command with the right passphrase ends with 0 for a /200 link, so the status here
  // comes from the passphrase.
  CliRun wrongKey = cli({"validate"}, "not the owner passphrase");
  EXPECT_EQ(wrongKey.status, 1);
  EXPECT_FALSE(wrongKey.err.isEmpty());
}

}  // namespace
