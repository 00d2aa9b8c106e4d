#pragma once
// A raw engine connection to one table file, as another program would have it: for tests that
// edit or lock a file behind the store's back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>

namespace bv::test {

class RawTableFile {
 public:
  explicit RawTableFile(const QString& path, const QByteArray& key = {}) {
    opened = sqlite3_open(QFile::encodeName(path).constData(), &db);
    if (!key.isEmpty()) sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    // Indexes name the case-blind collation; any order will do for these edits.
    sqlite3_create_collation(db, "BVNOCASE", SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                               int c = memcmp(a, b, static_cast<size_t>(la < lb ? la : lb));
                               return c ? c : la - lb;
                             });
  }
  ~RawTableFile() { close(); }
  RawTableFile(const RawTableFile&) = delete;
  RawTableFile& operator=(const RawTableFile&) = delete;

  // Runs the statements; an error the engine reports fails the test.
  int exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (err) ADD_FAILURE() << err;
    sqlite3_free(err);
    return rc;
  }
  // Runs the statements and gives the engine's result, leaving errors to the caller.
  int tryExec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  // Closes without a checkpoint or rollback of its own: what an ended program leaves.
  void close() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  sqlite3* db = nullptr;
  int opened = SQLITE_OK;
};

}  // namespace bv::test
