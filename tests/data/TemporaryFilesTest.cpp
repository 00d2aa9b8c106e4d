// The engine's temporary files (the runs of a large sort): encrypted on their
// way to the disk, and read back as they were written.
#include <sqlite3.h>

#include <QByteArray>

#include "data/StoreParts.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Every byte the store's connections write to temporary files, seen by a layer under them.
QByteArray written;
sqlite3_vfs recorder;
// One table of methods serves every recorded file, which relies on the layer below giving them all
// the same methods.
sqlite3_io_methods recorderMethods;
const sqlite3_io_methods* realMethods = nullptr;

int recordWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 offset) {
  written.append(static_cast<const char*>(buf), amt);
  auto* real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + 0);
  // The layer below gets the file with its own methods in place; afterwards the recorder's are put
  // back, or later writes would go unseen.
  f->pMethods = realMethods;
  const int rc = realMethods->xWrite(real, buf, amt, offset);
  f->pMethods = &recorderMethods;
  return rc;
}

int recordOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* out) {
  auto* under = static_cast<sqlite3_vfs*>(v->pAppData);
  const int rc = under->xOpen(under, name, f, flags, out);
  // SQLite opens the files of a sort with this flag; other files keep their own methods and are
  // not recorded.
  if (rc == SQLITE_OK && f->pMethods && (flags & SQLITE_OPEN_TEMP_JOURNAL)) {
    realMethods = f->pMethods;
    recorderMethods = *f->pMethods;
    recorderMethods.xWrite = recordWrite;
    f->pMethods = &recorderMethods;
  }
  return rc;
}

TEST(TemporaryFilesTest, ASortInRunsWritesNoPlainTextAndReadsItsRecordsBack) {
  sqlite3_vfs* previous = sqlite3_vfs_find(nullptr);
  // Starts as a copy of the default layer, so everything but xOpen behaves as before and file
  // objects have the size that layer needs.
  recorder = *previous;
  recorder.zName = "bv-temp-recorder";
  recorder.pAppData = previous;
  recorder.xOpen = recordOpen;
  // Made the default before temporaryFileCipher() is called, so the recorder can lie beneath the
  // encryption and see what leaves it.
  sqlite3_vfs_register(&recorder, 1);
  written.clear();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              store::temporaryFileCipher()),
              SQLITE_OK);
    // Runs of 64 KiB: a sort of a few megabytes goes out in many of them.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA temp_store=FILE; PRAGMA main.cache_size=-64;"
                           "CREATE TABLE t(v TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                           "WHERE i < 40000) INSERT INTO t SELECT 'secret-marker-' || "
                           "substr('0000000' || ((i * 7919) % 40000), -7) || "
                           "'-padding-padding-padding' FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT v FROM t ORDER BY v", -1, &st, nullptr), SQLITE_OK);
    int rows = 0;
    QByteArray last;
    bool ordered = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QByteArray v(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      // 7919 shares no factor with 40000, so the markers are all different and a strict comparison
      // holds for each row.
      ordered = ordered && last < v;
      last = v;
      ++rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, 40000);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(last, "secret-marker-0039999-padding-padding-padding");
  }
  // The former default is restored before the recorder goes, so SQLite need not choose a new one
  // itself.
  sqlite3_vfs_register(previous, 1);
  sqlite3_vfs_unregister(&recorder);
  // The rows hold 45 bytes each, about 1.8 million in all, so more than 1048576 must have been
  // written; without this the next check could pass on nothing.
  EXPECT_GT(written.size(), 1 << 20) << "the sort went out in runs";
  EXPECT_FALSE(written.contains("secret-marker")) << "the runs are encrypted";
}

}  // namespace
