// The table-style site list of a few hundred locations, opened in headless
// Chromium: the page the browser builds shows one link per location. Skipped
// when chromium is not installed (scripts/bootstrap.sh installs it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "data/FileManager.h"
#include "fakes/ExportFixture.h"
#include "formats/ExportTypes.h"

using namespace bv;
using namespace bv::test;

namespace {

class BrowserExportTest : public ExportFixture {};

TEST_F(BrowserExportTest, ChromiumShowsALinkForEveryLocation) {
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
  const int total = 300;
  {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    for (int c = 0; c < 5; ++c) ASSERT_TRUE(addCategory(QStringLiteral("Category %1").arg(c)));
    ASSERT_TRUE(f.beginBatch());
    for (int i = 0; i < total; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("https://site%1.example/page?a=1&b=%1").arg(i);
      r.Category = QStringLiteral("Category %1").arg(i % 5);
      // Every tenth description would break the page if it were not escaped.
      r.Description =
          i % 10 ? QStringLiteral("Site %1").arg(i) : QStringLiteral("<a href=\"x\">%1</a>").arg(i);
      r.Rating = i % 11;
      ASSERT_TRUE(f.insert(r));
    }
    ASSERT_TRUE(f.flushBatch());
  }
  ExportSettings s = settings(kHtmlTable);
  s.siteInfo = s.rating = true;
  ASSERT_TRUE(exportWith(s).ok());
  ASSERT_EQ(written, total);

  QProcess p;
  QStringList args{QStringLiteral("--headless"),
                   QStringLiteral("--disable-gpu"),
                   QStringLiteral("--no-first-run"),
                   QStringLiteral("--user-data-dir=") + path(QStringLiteral("chromium-profile")),
                   QStringLiteral("--dump-dom"),
                   QStringLiteral("file://") + path(QStringLiteral("links.htm"))};
  if (geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
  p.start(chromium, args);
  ASSERT_TRUE(p.waitForFinished(90000)) << "chromium did not finish";
  const QString dom = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_FALSE(dom.isEmpty()) << p.readAllStandardError().toStdString();
  const qsizetype links =
      dom.count(QRegularExpression(QStringLiteral(R"(<a href="https://site\d+\.example/)")));
  EXPECT_EQ(links, total);
  // The index links to the five sections.
  EXPECT_EQ(dom.count(QRegularExpression(QStringLiteral(R"(<a href="#URL\d">)"))), 5);
}

}  // namespace
