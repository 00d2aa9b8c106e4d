// A file that an earlier version left in write-ahead mode, with records
// still in its log, is switched to the rollback journal when it is opened:
// the records are kept and the log is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <cstring>

#include "fakes/RawTableFile.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class JournalModeTest : public StoreFixture {};

TEST_F(JournalModeTest, FileInWriteAheadModeIsSwitchedBackWithItsRecords) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  // As an earlier version left it: write-ahead mode, a record only in the log.
  RawTableFile raw(path("URL_C.db"));
  ASSERT_EQ(raw.opened, SQLITE_OK);
  ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                     "INSERT INTO Categories (Category, Flag, Description) VALUES ('Logged', 0, "
                     "'')"),
            SQLITE_OK);
  // The program ends without closing: the file and its log are left as they are now.
  ASSERT_TRUE(QFile::exists(path("URL_C.db-wal")));
  ASSERT_TRUE(QFile::copy(path("URL_C.db"), path("kept.db")));
  ASSERT_TRUE(QFile::copy(path("URL_C.db-wal"), path("kept.db-wal")));
  raw.close();
  for (const char* name : {"URL_C.db", "URL_C.db-wal", "URL_C.db-shm"}) QFile::remove(path(name));
  ASSERT_TRUE(QFile::rename(path("kept.db"), path("URL_C.db")));
  ASSERT_TRUE(QFile::rename(path("kept.db-wal"), path("URL_C.db-wal")));

  storage = makeStorage();
  CategoriesFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  EXPECT_EQ(f.records(), 2);
  EXPECT_FALSE(QFile::exists(path("URL_C.db-wal")));
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(storage->handle(), "PRAGMA cat.journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
}

}  // namespace
