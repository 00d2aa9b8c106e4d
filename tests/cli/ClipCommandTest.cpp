// brenvolt-cli clip: standard input filed as a copied text.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the clip command with bytes on its standard input and checks the exit status and what it
// prints; the first test also reads back the rows it stored. The fixture's store is released with
// storage.reset() before a run and made again only to read the result.
class ClipCommandTest : public StoreFixture {
 protected:
  using Run = CliRun;
  Run clip(const QByteArray& input) {
    CliCall call{folder.path()};
    call.input = input;
    return runCli({QStringLiteral("clip")}, call);
  }
};

TEST_F(ClipCommandTest, FilesEachLocationOnceAndPrintsItsStatusLine) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://known.example/"), QStringLiteral("News")));
  storage.reset();
  const Run run = clip("see https://a.example/ and HTTP://KNOWN.example/\nthen www.b.example\n");
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out,
            QStringLiteral("Added 1:  https://a.example/\nAdded 2:  http://www.b.example\n"));
  // Run again, everything is there already.
  const Run again = clip("https://a.example/ www.b.example");
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.out.isEmpty());

  storage = makeStorage();
  LocationsFile f(*storage, messages);
  f.open();
  // In key order "http:" comes before "https", so the address added first is the last row.
  const auto rows = f.readAll(KeyRange{QStringLiteral("K_Location")});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Location, QStringLiteral("http://known.example/"));
  EXPECT_EQ(rows[1].Location, QStringLiteral("http://www.b.example"));
  EXPECT_EQ(rows[1].Category, QStringLiteral("Clipboard"));
  EXPECT_EQ(rows[2].Description, QStringLiteral("and HTTP://KNOWN.example/ then www.b.example"));
}

TEST_F(ClipCommandTest, TextThatIsNotUtf8IsRefusedAndNothingFiled) {
  storage.reset();
  // The byte 0xFF cannot occur in UTF-8. The good address before it must not be printed either.
  const Run run = clip("http://a.example/ \xff\xfe");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(run.err.contains(QStringLiteral("standard input"))) << run.err.toStdString();
}

}  // namespace
