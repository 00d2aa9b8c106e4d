// Write failures of the export: each is put to the user ("Abort" ends the run,
// "Ignore" goes on), the run never counts as done, and no failed or abandoned
// page takes the place of the file that was there before.
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

#include "fakes/ExportFixture.h"
#include "fakes/FileSizeLimit.h"
#include "formats/ExportTypes.h"
#include "formats/HtmlSiteWriter.h"
#include "formats/TextExportWriter.h"

using namespace bv;
using namespace bv::test;

namespace {

class ExportFailureTest : public ExportFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(addCategory(QStringLiteral("News")));
    location(QStringLiteral("https://lwn.net/"), QStringLiteral("News"), QStringLiteral("LWN"));
  }
  QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ExportFailureTest, AFileThatCannotBeMadeIsReportedAndEndsTheRunOnAbort) {
  messages.answer(Button::Abort);
  const JobResult r = exportWith(settings(kHtmlTable, QStringLiteral("missing/links.htm")));
  EXPECT_EQ(r.state, JobResult::State::Failed);
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("Export Error")});
  EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Error adding to ") +
                                             path(QStringLiteral("missing/links.htm")) +
                                             QStringLiteral(": ")))
      << messages.lastText().toStdString();
  EXPECT_EQ(r.text, messages.lastText());
}

TEST_F(ExportFailureTest, AFramePageThatCannotBeOpenedIsReportedAndTheRunGoesOnOnIgnore) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("links_c.htm")));
  messages.answer(Button::Ignore);
  const JobResult r = exportWith(settings(kHtmlFrame));
  EXPECT_EQ(r.state, JobResult::State::Failed);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Error opening ") +
                                             path(QStringLiteral("links_c.htm")) +
                                             QStringLiteral(": ")))
      << messages.lastText().toStdString();
  // A set without its contents page is not put in place: no page of it is, and
  // no temporary file is left.
  EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("links*")}, QDir::Files), QStringList{});
}

TEST_F(ExportFailureTest, AbortLeavesTheEarlierExportInPlace) {
  ASSERT_TRUE(exportWith(settings(kHtmlFrame)).ok());
  const QByteArray before = bytes(QStringLiteral("links.htm"));
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("links_m.htm"))));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("links_m.htm")));
  location(QStringLiteral("https://git.example/"), QStringLiteral("News"), QStringLiteral("Git"));
  messages.answer(Button::Abort);
  EXPECT_EQ(exportWith(settings(kHtmlFrame)).state, JobResult::State::Failed);
  EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Error opening ")));
  EXPECT_EQ(bytes(QStringLiteral("links.htm")), before);
}

// Every export file ("links…") in the folder with its bytes.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
  QMap<QString, QByteArray> all;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("links*")}, QDir::Files)) {
    QFile f(QDir(folder).filePath(name));
    f.open(QIODevice::ReadOnly);
    all.insert(name, f.readAll());
  }
  return all;
}

TEST_F(ExportFailureTest, AFrameExportThatRunsOutOfRoomHalfwayKeepsTheWholeOldSet) {
  // Five categories; the middle one's page outgrows the room left.
  const QStringList categories{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                               QStringLiteral("D"), QStringLiteral("E")};
  for (const QString& c : categories) {
    ASSERT_TRUE(addCategory(c));
    location(QStringLiteral("https://%1.example/").arg(c.toLower()), c);
  }
  ASSERT_TRUE(exportWith(settings(kHtmlFrame)).ok());
  const QMap<QString, QByteArray> before = contentsOf(folder.path());
  ASSERT_EQ(before.size(), 1 + 6 + 1 + 1);  // the frame set, six pages (News too), contents, banner

  QStringList problems;
  {
    const FileSizeLimit limit(64 * 1024);
    HtmlSiteOptions o;
    o.style = ExportType::HtmlFrame;
    o.fileName = path(QStringLiteral("links.htm"));
    o.siteInfo = true;
    HtmlSiteWriter site(o, {}, {});
    site.begin();
    LocationRecord r;
    r.SiteInfo = QString(900, QLatin1Char('s'));
    for (const QString& c : categories) {
      r.Category = c;
      for (int i = 0; i < (c == QLatin1String("C") ? 200 : 2); ++i) {
        r.Location = QStringLiteral("https://%1%2.example/").arg(c.toLower()).arg(i);
        site.add(r);
      }
    }
    site.finish();
    problems = site.takeProblems();
  }
  // C's page is the third.
  EXPECT_TRUE(problems.join(QLatin1Char('\n'))
                  .contains(QStringLiteral("Error adding to ") +
                            path(QStringLiteral("links_2.htm")) + QStringLiteral(": ")))
      << problems.join(QLatin1Char('\n')).toStdString();
  // Not one page of the new set took the place of an old one, and no temporary file is left.
  EXPECT_EQ(contentsOf(folder.path()), before);
}

TEST_F(ExportFailureTest, AFullDiskIsReportedAndLeavesTheOldFileIntact) {
  ASSERT_TRUE(exportWith(settings(kAscii, QStringLiteral("links.txt"))).ok());
  ASSERT_TRUE(exportWith(settings(kHtmlTable)).ok());
  const QByteArray oldText = bytes(QStringLiteral("links.txt"));
  const QByteArray oldPage = bytes(QStringLiteral("links.htm"));
  const QStringList before = files();

  LocationRecord r;
  r.Category = QStringLiteral("News");
  r.Description = QString(200, QLatin1Char('d'));
  r.SiteInfo = QString(900, QLatin1Char('s'));
  QStringList problems;
  {
    FileSizeLimit limit(128 * 1024);
    TextExportWriter text(ExportType::Ascii, path(QStringLiteral("links.txt")), true, true);
    HtmlSiteOptions o;
    o.fileName = path(QStringLiteral("links.htm"));
    o.siteInfo = true;
    HtmlSiteWriter page(o, {}, {});
    text.begin();
    page.begin();
    for (int i = 0; i < 400; ++i) {
      r.Location = QStringLiteral("https://site%1.example/").arg(i);
      text.add(r);
      page.add(r);
    }
    text.finish();
    page.finish();
    problems = text.takeProblems() + page.takeProblems();
  }
  ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Error adding to ") +
                                     path(QStringLiteral("links.txt")) + QStringLiteral(": ")));
  EXPECT_TRUE(problems[1].startsWith(QStringLiteral("Error adding to ") +
                                     path(QStringLiteral("links.htm")) + QStringLiteral(": ")));
  EXPECT_EQ(bytes(QStringLiteral("links.txt")), oldText);
  EXPECT_EQ(bytes(QStringLiteral("links.htm")), oldPage);
  EXPECT_EQ(files(), before);  // no temporary file left behind
}

}  // namespace
