// What the browser's row actions copy and launch for each action choice, the visit record, and the
// Internet shortcuts dropped on the list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "data/CategoryRelations.h"
#include "fakes/StoreFixture.h"
#include "locations/InternetShortcut.h"
#include "locations/LocationActions.h"
#include "locations/LocationColumns.h"
#include "locations/LocationCsv.h"
#include "locations/LocationOrder.h"

namespace bv {
namespace {

// Blanks trail the location, the description and the site information, so a text expected without
// them shows that the actions trim what they hand out.
LocationRecord sample() {
  LocationRecord r;
  r.Location = "http://site.example/  ";
  r.Description = "The site ";
  r.Category = "News";
  r.Keyword = "http";
  r.Rating = 0;
  r.SiteInfo = QString(1200, u'i') + "  ";
  return r;
}

TEST(LocationActionsTest, CopyAndLaunchTextsByChoice) {
  struct Case {
    QString choice;
    QString copied;
    std::optional<QString> launched;
  };
  // The clipboard takes at most 1000 characters of the site information, while the launched text
  // keeps the 1200 that remain once the trailing blanks are gone.
  const QString info(1000, u'i');
  // An absent launch text means that the choice has nothing to open, which differs from an empty
  // text. A choice outside the known list falls back to the location for both copying and
  // launching.
  const Case cases[] = {
      {"URL", "http://site.example/", QString("http://site.example/")},
      {"Description", "The site", QString("The site")},
      {"Category", "News", std::nullopt},
      {"Keyword", "http", std::nullopt},
      {"Rating", "0", std::nullopt},
      {"Site Information", info, QString(1200, u'i')},
      {"Something else", "http://site.example/", QString("http://site.example/")},
  };
  EXPECT_EQ(actionChoices(), (QStringList{"URL", "Description", "Category", "Keyword", "Rating",
                                          "Site Information"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice.toStdString());
    EXPECT_EQ(clipboardText(sample(), c.choice), c.copied);
    EXPECT_EQ(launchText(sample(), c.choice), c.launched);
    // A visit counts for the exact choice URL alone: the fallback launches the same address yet
    // records none.
    EXPECT_EQ(launchRecordsVisit(c.choice), c.choice == "URL");
  }
  LocationRecord rated = sample();
  rated.Rating = 7;
  EXPECT_EQ(clipboardText(rated, "Rating"), "7");
}

TEST(LocationActionsTest, ColumnsShowRatingPasswordAndDates) {
  LocationRecord r = sample();
  r.Password = "secret";
  EXPECT_EQ(locationColumnText(r, kPasswordColumn), "******");
  // A zero rating leaves the column blank, although the copied text for the same record is "0".
  EXPECT_EQ(locationColumnText(r, kRatingColumn), "");
  r.Rating = 7;
  EXPECT_EQ(locationColumnText(r, kRatingColumn), "7");
  EXPECT_EQ(locationColumnText(r, kLastVisitColumn), "");
  // Dates are day numbers, and an unset one shows as blank. Counting 72552 days back from 19
  // August 1999 puts day 0 on 28 December 1800.
  r.LastVisit = 72552;
  EXPECT_EQ(locationColumnText(r, kLastVisitColumn, QLocale(QLocale::C)),
            QLocale(QLocale::C).toString(QDate(1999, 8, 19), QLocale::ShortFormat));
  // A field is quoted when it holds a comma, a quote or a line break, and quotes inside it are
  // doubled; a plain field stays bare.
  EXPECT_EQ(csvLine({"a", "b,c", "say \"hi\"", "two\nlines"}),
            "a,\"b,c\",\"say \"\"hi\"\"\",\"two\nlines\"");
}

class ShortcutTest : public test::StoreFixture {
 protected:
  ShortcutTest() : relations(*storage, messages) {
    relations.open();
    favorites = path("Favorites");
  }
  // Creates the folders on the way. The file closes when the function returns, so its content is
  // written before the path is used.
  QString write(const QString& relative, const QString& url) {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[DEFAULT]\r\nBASEURL=%1\r\n[InternetShortcut]\r\nURL=%1\r\n")
                .arg(url)
                .toUtf8());
    return p;
  }
  CategoryRelations relations;
  QString favorites;
};

TEST_F(ShortcutTest, DroppedShortcutsAreFiledByWhereTheyLie) {
  struct Case {
    QString file;
    QString url;
    bool added;
    QString category;
    QString description;
  };
  const QString outside = path("elsewhere/Daily.URL");
  // Outside the favorites the first folder of the absolute path becomes the category and the rest
  // the description: /tmp/x/Daily.URL would give "tmp" and "x/Daily.URL". mid(1) drops the leading
  // slash, which would otherwise make the first section empty.
  QString outsideCategory = outside.mid(1).section(u'/', 0, 0);
  const Case cases[] = {
      {"Favorites/Top.url", "http://top.example/", true, "Internet Explorer", "Top.url"},
      {"Favorites/News/Daily.url", "http://daily.example/", true, "News", "Daily.url"},
      {"Favorites/News/Deep/More.url", "http://more.example/", true, "News", "Deep/More.url"},
      {"elsewhere/Daily.URL", "http://outside.example/", true, outsideCategory,
       outside.mid(1).section(u'/', 1)},
      // Its URL is there already: nothing is added and nothing is said.
      {"Favorites/Again.url", "http://top.example/", false, {}, {}},
      {"Favorites/NoUrl.url", "", false, {}, {}},
      {"Favorites/notes.txt", "http://text.example/", false, {}, {}},
  };
  // The cases share one set of tables and must run in this order: Again.url is refused because
  // Top.url was stored before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const QString p = write(c.file, c.url);
    const qint64 before = relations.locations().records();
    EXPECT_EQ(addDroppedShortcut(p, favorites, relations.locations(), relations.categories()),
              c.added);
    EXPECT_EQ(relations.locations().records(), before + (c.added ? 1 : 0));
    if (!c.added) continue;
    LocationRecord probe;
    probe.Location = c.url;
    auto stored = relations.locations().fetch("K_Location", probe);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Category, c.category);
    EXPECT_EQ(stored->Description, c.description);
    EXPECT_EQ(stored->Keyword, "");
    EXPECT_EQ(stored->OriginalFilename, "");
  }
}

// A shortcut's name on what is no regular file adds nothing, at once: a FIFO
// is not waited on, a device not read without end.
TEST_F(ShortcutTest, AFifoOrADeviceUnderAShortcutsNameAddsNothing) {
  ASSERT_TRUE(QDir().mkpath(favorites));
  const QString fifo = path("Favorites/Pipe.url");
  // mkfifo creates no parent folders, hence the mkpath above. With no writer on the pipe, a
  // blocking open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = path("Favorites/Zero.url");
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  for (const QString& p : {fifo, zero})
    EXPECT_FALSE(addDroppedShortcut(p, favorites, relations.locations(), relations.categories()));
  EXPECT_EQ(relations.locations().records(), 0);
}

TEST_F(ShortcutTest, VisitIsRecordedOnTheStoredLocation) {
  CategoryRecord news{"News", 0, {}};
  relations.categories().insert(news);
  LocationRecord r = sample();
  ASSERT_TRUE(relations.locations().insert(r));
  // The record went in with blanks after its address, yet the address without them finds it; an
  // unknown address yields false.
  EXPECT_TRUE(recordVisit(relations.locations(), "http://site.example/", 72552));
  EXPECT_EQ(relations.locations().fetchPosition(r.position)->LastVisit, 72552);
  EXPECT_FALSE(recordVisit(relations.locations(), "http://gone.example/", 72552));
}

}  // namespace
}  // namespace bv
