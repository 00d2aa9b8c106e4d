// brenvolt-cli print, run as the real program with no display: a fixed report,
// a report of chosen fields, order and query, and the refusals, which leave an
// existing file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs print over a small fixed set of data and reads the resulting PDF back as text. The
// constructor stores six locations, Site 0 to Site 5, with ratings 0, 2, 4, 6, 8 and 10, and the
// queries in the tests lean on these numbers: "Rating >= 6" selects sites 3, 4 and 5, and "Rating
// > 50" selects none.
class PrintCommandTest : public StoreFixture {
 protected:
  PrintCommandTest() {
    addCategory(QStringLiteral("News"));
    for (int i = 0; i < 6; ++i) {
      LocationsFile f(*storage, messages);
      f.open();
      LocationRecord r;
      r.Location = QStringLiteral("https://site%1.example/").arg(i);
      r.Description = QStringLiteral("Site %1").arg(i);
      r.Category = QStringLiteral("News");
      r.Rating = i * 2;
      f.insert(r);
    }
  }
  CliRun cli(const QStringList& args) {
    CliCall call{folder.path(), path(QStringLiteral("config"))};
    return runCli(args, call);
  }
  static QString text(const QString& pdf) {
    QProcess p;
    // The final "-" sends the text to standard output. The program pdftotext must be installed; if
    // it cannot start, the result is an empty string, and the checks that look for a text fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

TEST_F(PrintCommandTest, AFixedReportAndAReportOfChosenFieldsAreWrittenAsPdf) {
  CliRun r = cli({"print", path("category.pdf"), "--report", "category"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "1 page(s) written.\n");
  EXPECT_TRUE(text(path("category.pdf")).contains("URLs by Category"));

  r = cli({"print", path("rated.pdf"), "--fields", "Location,rating", "--order", "rating",
           "--query", "Rating >= 6"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QString t = text(path("rated.pdf"));
  EXPECT_TRUE(t.contains("Internet Locations (URLs)"));
  EXPECT_TRUE(t.contains("Rating"));
  // Site 5 has rating 10 and Site 3 has rating 6. Since ten must be at least 0 and six greater
  // than ten, the two checks also prove that both addresses were found.
  const qsizetype ten = t.indexOf("https://site5.example/"), six = t.indexOf("site3.example");
  EXPECT_GE(ten, 0);
  EXPECT_GT(six, ten);  // the highest rating first
  EXPECT_FALSE(t.contains("site2.example"));

  // A saved query by name selects the same locations.
  ASSERT_EQ(cli({"query", "save", "Rated", "Rating >= 6"}).status, 0);
  // The query was saved as "Rated" and is called as "@rated", so the name is matched in any letter
  // case.
  r = cli({"print", path("saved.pdf"), "--fields", "Location,rating", "--order", "rating",
           "--query", "@rated"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(text(path("saved.pdf")), t);
  r = cli({"print", path("unknown.pdf"), "--fields", "Location", "--query", "@Nothing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(QFileInfo::exists(path("unknown.pdf")));
}

TEST_F(PrintCommandTest, ARefusedPrintLeavesAnExistingFileAsItWas) {
  const QString pdf = path("old.pdf");
  {
    // The inner block closes the file, so its bytes are on disk before the first command runs.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the old file");
  }
  struct Case {
    QStringList args;
    int status;
    QString err;
  };
  // Status 1 is for a query that selects nothing or does not compile, status 2 for a report, field
  // or order the command does not know, or options that exclude each other. The text is only a
  // part of the message expected.
  for (const Case& c : {
           Case{{"--fields", "Location", "--query", "Rating > 50"}, 1, "Nothing to Print."},
           Case{{"--fields", "Location", "--query", "Rating >"}, 1, "missing"},
           Case{{"--report", "colour"}, 2, "unknown report colour"},
           Case{{"--fields", "Location,Shoe size"}, 2, "unknown report field Shoe size"},
           Case{{"--fields", "Location", "--order", "Height"}, 2, "unknown order Height"},
           Case{{"--report", "rating", "--fields", "Location"}, 2, "either --report"},
       }) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = cli(QStringList{"print", pdf} + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    // The file is read again after each refusal, so the trace names the case that changed it.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "the old file");
  }
}

}  // namespace
