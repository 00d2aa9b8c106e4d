// A private copy of another program's SQLite file, read through the engine.
#include "data/DatabaseCopy.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "data/RegularFile.h"

namespace bv {
namespace {

// Copies a regular file; false with the reason.
bool copyRegular(const QString& from, const QString& to, QString* errorText) {
  QFile in(from);
  if (!openRegularFile(in, errorText)) return false;
  QFile out(to);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (errorText) *errorText = out.errorString();
    return false;
  }
  char buffer[1 << 16];
  for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;)
    if (out.write(buffer, n) != n) {
      if (errorText) *errorText = out.errorString();
      return false;
    }
  if (in.error() != QFileDevice::NoError) {
    if (errorText) *errorText = in.errorString();
    return false;
  }
  return true;
}

}  // namespace

DatabaseCopy::~DatabaseCopy() {
  close();
}

void DatabaseCopy::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool DatabaseCopy::open(const QString& path, QString* errorText) {
  close();
  if (!folder_.isValid()) {
    if (errorText) *errorText = folder_.errorString();
    return false;
  }
  const QString copy = folder_.filePath(QStringLiteral("copy.sqlite"));
  if (!copyRegular(path, copy, errorText)) return false;
  // What the program has not yet written back into the file is in its log.
  const QString log = path + QStringLiteral("-wal");
  QFile::remove(copy + QStringLiteral("-wal"));
  if (QFileInfo(log).isFile() && !copyRegular(log, copy + QStringLiteral("-wal"), errorText))
    return false;
  // Read and write on the copy, so that the engine can take the log in; no
  // statement of this class writes.
  if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "PRAGMA query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (errorText) *errorText = lastErrorText();
    close();
    return false;
  }
  // A file that is no database shows only at the first read.
  Statement probe = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  if (!probe || probe.step() != Statement::Row) {
    if (errorText) *errorText = lastErrorText();
    probe.release();
    close();
    return false;
  }
  return true;
}

Statement DatabaseCopy::prepare(const QString& sql) const {
  return db_ ? Statement::prepare(db_, sql) : Statement();
}

bool DatabaseCopy::hasTable(const QString& table) const {
  Statement st =
      prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"));
  if (!st) return false;
  st.bindText(1, table);
  return st.step() == Statement::Row;
}

bool DatabaseCopy::hasColumn(const QString& table, const QString& column) const {
  // The table's name is the program's own, never outside input; quoted all the same.
  Statement st =
      prepare(QStringLiteral("PRAGMA table_info(\"%1\")")
                  .arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
  if (!st) return false;
  while (st.step() == Statement::Row)
    if (st.columnText(1).compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString DatabaseCopy::lastErrorText() const {
  if (!db_) return QStringLiteral("out of memory");
  return QStringLiteral("%1 (%2)")
      .arg(QString::fromUtf8(sqlite3_errmsg(db_)))
      .arg(sqlite3_extended_errcode(db_));
}

}  // namespace bv
