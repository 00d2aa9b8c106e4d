#pragma once
// Reading another program's SQLite file (a browser's bookmarks) through the
// store's engine: the file, and the write-ahead log beside it, are copied
// into a private temporary folder first, since the program may hold the file
// open and change it meanwhile; the copy is opened for reading only, and
// removed when done. The file is never written.
#include <QString>
#include <QTemporaryDir>

#include "data/Statement.h"

struct sqlite3;

namespace bv {

class DatabaseCopy {
 public:
  DatabaseCopy() = default;
  ~DatabaseCopy();
  DatabaseCopy(const DatabaseCopy&) = delete;
  DatabaseCopy& operator=(const DatabaseCopy&) = delete;

  // Copies and opens `path`, which must be a regular file; false with the reason in `errorText`.
  bool open(const QString& path, QString* errorText);
  // A statement for one use; an empty handle when it does not prepare (lastErrorText() tells).
  Statement prepare(const QString& sql) const;
  // Whether the table exists, and whether it has the column.
  bool hasTable(const QString& table) const;
  bool hasColumn(const QString& table, const QString& column) const;
  QString lastErrorText() const;

 private:
  void close();
  QTemporaryDir folder_;
  sqlite3* db_ = nullptr;
};

}  // namespace bv
