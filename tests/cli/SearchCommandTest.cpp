// brenvolt-cli search: the same matches as the browser's search field, as lines or JSON.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "data/FileManager.h"
#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Searches three locations stored by the constructor and compares the descriptions found, or the
// JSON fields. Each row is a description, an address and a password; only the Python guide has a
// password, so it is the one used to check that JSON leaves it out.
class SearchCommandTest : public StoreFixture {
 protected:
  SearchCommandTest() {
    addCategory("News");
    LocationsFile f(*storage, messages);
    // EXPECT, since the ASSERT macros cannot be used in a constructor.
    EXPECT_EQ(f.open(), kOpened);
    const char* rows[][3] = {{"Python safety guide", "https://docs.example/", "secret"},
                             {"Café crème", "https://cafe.example/", ""},
                             {"Safety first", "https://first.example/", ""}};
    for (const auto& row : rows) {
      LocationRecord r;
      r.Description = QString::fromUtf8(row[0]);
      r.Location = row[1];
      r.Password = row[2];
      r.Category = "News";
      EXPECT_TRUE(f.insert(r));
    }
  }
  CliRun cli(const QStringList& args) {
    CliCall call{folder.path()};
    call.workingDirectory = folder.path();
    return runCli(args, call);
  }
};

TEST_F(SearchCommandTest, FindsTheLocationsHoldingEveryWord) {
  struct Case {
    QStringList words;
    QString expected;
  };
  // Each word may be a part of a word in any letter case, and accents do not count: "creme" finds
  // "Crème". All words must match, so "SAFE" with "pyth" leaves out "Safety first". Quotes ask for
  // the words side by side. The "--" ends the options, so "-python" arrives as a word and excludes
  // the guide.
  const Case cases[] = {
      {{"safety"}, "Python safety guide,Safety first"},
      {{"SAFE", "pyth"}, "Python safety guide"},
      {{"creme"}, "Café crème"},
      {{"\"safety first\""}, "Safety first"},
      {{"--", "safety", "-python"}, "Safety first"},
      {{"nothing"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.join(' ').toStdString());
    const CliRun run = cli(QStringList{"search"} + c.words);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(firstColumns(run.out), c.expected);
  }
}

TEST_F(SearchCommandTest, JsonLeavesThePasswordOutAndNoWordIsAUsageError) {
  const CliRun run = cli({"search", "python", "--json"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(run.out.trimmed().toUtf8()).object();
  EXPECT_EQ(o.value("Description").toString(), "Python safety guide");
  EXPECT_FALSE(o.contains("Password"));
  // A lone quote and a lone minus hold no word to search for, so they are refused like a search
  // with no words at all.
  for (const QStringList& args : {QStringList{"search"}, QStringList{"search", "\"", "-"}}) {
    const CliRun bad = cli(args);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("search WORDS")) << bad.err.toStdString();
  }
}

}  // namespace
