// A change that spans the table files, refused because another program holds one of them:
// the message names the file that is held.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Another program's connection, holding a lock on one table file.
class Holder {
 public:
  Holder(const QString& path, const char* sql) {
    sqlite3_open(QFile::encodeName(path).constData(), &db_);
    char* err = nullptr;
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) ADD_FAILURE() << err;
    sqlite3_free(err);
  }
  ~Holder() { sqlite3_close(db_); }
  int rc = SQLITE_OK;

 private:
  sqlite3* db_ = nullptr;
};

class LockedFileTest : public StoreFixture {};

TEST_F(LockedFileTest, RenameOrDeleteOfACategoryNamesTheFileThatIsHeld) {
  struct Case {
    const char* file;
    const char* lock;
  };
  const Case cases[] = {
      {"URL_H.db", "BEGIN IMMEDIATE"},
      {"URL_H.db", "BEGIN; DELETE FROM CatHTML"},
      {"URL_C.db", "BEGIN IMMEDIATE"},
  };
  storage = makeStorage(50);  // each refused change waits this long for the file
  ASSERT_TRUE(addCategory("News"));
  ASSERT_TRUE(addLocation("http://a.example", "News"));
  {
    CatHTMLFile fragments(*storage, messages);
    fragments.open();
    CatHTMLRecord f{"News", "After Category", "<hr>"};
    ASSERT_TRUE(fragments.insert(f));
  }
  CategoryRelations relations(*storage, messages);
  ASSERT_EQ(relations.open(), kOpened);
  CategoryRecord news;
  news.Category = "News";
  news = *relations.categories().fetch("K_Category", news);

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.lock);
    Holder other(path(c.file), c.lock);
    ASSERT_EQ(other.rc, SQLITE_OK);

    messages.shown.clear();
    CategoryRecord renamed = news;
    renamed.Category = "Press";
    EXPECT_FALSE(relations.update(renamed, news));
    EXPECT_EQ(messages.titles(), QStringList{"Record was not updated"});
    EXPECT_TRUE(messages.lastText().endsWith(QString(" the %1 file.").arg(c.file)))
        << messages.lastText().toStdString();

    messages.shown.clear();
    EXPECT_FALSE(relations.remove(news));
    EXPECT_EQ(messages.titles(), QStringList{"Record was not deleted"});
    EXPECT_TRUE(messages.lastText().endsWith(QString(" the %1 file.").arg(c.file)))
        << messages.lastText().toStdString();
  }
  // Nothing moved, and with the files free the rename goes through.
  EXPECT_EQ(relations.categories().records(), 1);
  EXPECT_EQ(relations.fragments().records(), 1);
  CategoryRecord renamed = news;
  renamed.Category = "Press";
  EXPECT_TRUE(relations.update(renamed, news));
}

TEST_F(LockedFileTest, BatchOnOneFileNamesTheOtherFileThatIsHeld) {
  storage = makeStorage(50);
  ASSERT_TRUE(addCategory("News"));
  LocationsFile locations(*storage, messages);
  ASSERT_EQ(locations.open(), kOpened);
  CatHTMLFile fragments(*storage, messages);
  ASSERT_EQ(fragments.open(), kOpened);
  Holder other(path("URL_H.db"), "BEGIN IMMEDIATE");
  ASSERT_EQ(other.rc, SQLITE_OK);
  EXPECT_FALSE(locations.beginBatch());
  EXPECT_EQ(messages.titles(), QStringList{"Transaction cancelled"});
  EXPECT_TRUE(messages.lastText().endsWith(" on URL_H.db.")) << messages.lastText().toStdString();
}

}  // namespace
