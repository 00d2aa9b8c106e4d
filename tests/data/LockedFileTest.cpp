// A change that spans the table files, refused because another program holds one of them:
// the message names the file that is held. A table or schema lock that another connection
// holds while a table is opened is a file in use: waited for, not an error.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <future>
#include <thread>

#include "fakes/RawTableFile.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class LockedFileTest : public StoreFixture {};

// While it lives, connections opened in this process share the engine's page cache of a file:
// a lock that one of them holds on a table or on the schema is then reported to the others as
// SQLITE_LOCKED, where a lock of another process shows as SQLITE_BUSY.
struct SharedCache {
  SharedCache() { sqlite3_enable_shared_cache(1); }
  ~SharedCache() { sqlite3_enable_shared_cache(0); }
};

// A connection on a thread of its own that takes a lock, holds it for a while and lets go.
class TimedHolder {
 public:
  TimedHolder(const QString& path, const char* sql, int holdMs) {
    std::promise<int> taken;
    held_ = taken.get_future();
    thread_ = std::thread([path, sql, holdMs, taken = std::move(taken)]() mutable {
      RawTableFile other(path);
      taken.set_value(other.tryExec(sql));
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      other.tryExec("ROLLBACK");
    });
  }
  ~TimedHolder() { thread_.join(); }
  int heldWith() { return held_.get(); }

 private:
  std::future<int> held_;
  std::thread thread_;
};

TEST_F(LockedFileTest, ALockOnATableOrTheSchemaDuringAnOpenIsWaitedFor) {
  struct Case {
    const char* name;
    const char* lock;
    bool keyMissing;  // the open has a key to make again, which needs the file for writing
    bool attached;    // the file was attached before the lock: the columns are read under it
  };
  const Case cases[] = {
      {"a write lock while a missing key is made", "BEGIN IMMEDIATE", true, false},
      {"the schema locked while the columns are read", "BEGIN; CREATE TABLE Extra(x)", false, true},
  };
  ASSERT_TRUE(addCategory("News"));
  storage.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.keyMissing) {
      RawTableFile raw(path("URL_C.db"));
      ASSERT_EQ(raw.exec("DROP INDEX Categories_K_Category"), SQLITE_OK);
    }
    SharedCache shared;
    ScriptedMessages seen;
    auto s = makeStorage(5000);
    CategoriesFile categories(*s, seen);
    if (c.attached) {
      ASSERT_EQ(categories.open(), kOpened);
      categories.close();
    }
    {
      TimedHolder other(path("URL_C.db"), c.lock, 300);
      ASSERT_EQ(other.heldWith(), SQLITE_OK);
      EXPECT_EQ(categories.open(), kOpened);
    }
    // Read and written as usual afterwards.
    const qint64 records = categories.records();
    CategoryRecord added;
    added.Category = c.name;
    EXPECT_TRUE(categories.insert(added));
    EXPECT_EQ(categories.records(), records + 1);
  }
}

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
    RawTableFile other(path(c.file));  // another program, holding a lock on one table file
    ASSERT_EQ(other.exec(c.lock), SQLITE_OK);

    messages.shown.clear();
    messages.expect("Record was not updated");
    CategoryRecord renamed = news;
    renamed.Category = "Press";
    EXPECT_FALSE(relations.update(renamed, news));
    EXPECT_EQ(messages.titles(), QStringList{"Record was not updated"});
    EXPECT_TRUE(messages.lastText().endsWith(QString(" the %1 file.").arg(c.file)))
        << messages.lastText().toStdString();

    messages.shown.clear();
    messages.expect("Record was not deleted");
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
  messages.expect(QStringLiteral("Transaction cancelled"));
  storage = makeStorage(50);
  ASSERT_TRUE(addCategory("News"));
  LocationsFile locations(*storage, messages);
  ASSERT_EQ(locations.open(), kOpened);
  CatHTMLFile fragments(*storage, messages);
  ASSERT_EQ(fragments.open(), kOpened);
  RawTableFile other(path("URL_H.db"));
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  EXPECT_FALSE(locations.beginBatch());
  EXPECT_EQ(messages.titles(), QStringList{"Transaction cancelled"});
  EXPECT_TRUE(messages.lastText().endsWith(" on URL_H.db.")) << messages.lastText().toStdString();
}

}  // namespace
