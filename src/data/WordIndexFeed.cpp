// The word index of a batch built on a thread of its own, in a private
// temporary database, and copied into the stored index at the batch's end.
#include "data/WordIndexFeed.h"

#include <sqlite3.h>

#include <QStringList>

#include "data/Storage.h"
#include "data/StoreParts.h"

namespace bv {
namespace {

// The index's own tables, which the copy carries over row by row.
const char* const kIndexTables[] = {"_segments", "_segdir", "_docsize", "_stat"};

bool execute(sqlite3* db, const QString& sql) {
  return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A prepared statement that finalises itself.
struct Prepared {
  Prepared(sqlite3* db, const QString& sql) {
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
  }
  ~Prepared() { sqlite3_finalize(st); }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  sqlite3_stmt* st = nullptr;
};

}  // namespace

WordIndexFeed::WordIndexFeed() {
  // An empty name is a private database on a temporary file, gone when it closes. The index is
  // made like the stored one, without its records' texts: only the words are wanted.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2("", &db_, flags, store::temporaryFileCipher()) != SQLITE_OK ||
      // Its tables go to the temporary schema, kept in a file (encrypted by the file layer)
      // with a small cache: the engine would otherwise hold the whole index in memory.
      !execute(db_, QStringLiteral("PRAGMA temp_store=FILE; PRAGMA temp.cache_size=-4096")) ||
      !execute(db_, QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING fts4(content=\"\", %2)")
                        .arg(searchIndexTable(), searchIndexColumns())) ||
      !execute(db_, QStringLiteral("BEGIN"))) {
    failed_ = true;
    return;
  }
  filling_.reserve(kChunk);
  thread_ = std::thread([this] { run(); });
}

WordIndexFeed::~WordIndexFeed() {
  cancelled_ = true;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  sqlite3_close(db_);
}

void WordIndexFeed::add(qint64 position, Fields fields) {
  if (failed_ || finished_) return;
  filling_.push_back({position, std::move(fields)});
  if (filling_.size() < kChunk) return;
  hand(std::move(filling_));
  filling_ = Chunk();
  filling_.reserve(kChunk);
}

void WordIndexFeed::hand(Chunk chunk) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.size() < kQueued || failed_; });
  if (failed_) return;
  queue_.push_back(std::move(chunk));
  changed_.notify_all();
}

bool WordIndexFeed::finish() {
  if (!finished_ && thread_.joinable()) {
    if (!filling_.empty()) hand(std::move(filling_));
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (!failed_ && !execute(db_, QStringLiteral("COMMIT"))) failed_ = true;
  }
  finished_ = true;
  return !failed_;
}

void WordIndexFeed::run() {
  QStringList params;
  for (size_t i = 0; i <= std::size(kSearchedFields); ++i)
    params << QStringLiteral("?%1").arg(i + 1);
  QStringList fields;
  for (const char* f : kSearchedFields) fields << QString::fromLatin1(f);
  const Prepared insert(db_, QStringLiteral("INSERT INTO temp.%1(docid, %2) VALUES (%3)")
                                 .arg(searchIndexTable(), fields.join(QStringLiteral(", ")),
                                      params.join(QStringLiteral(", "))));
  for (;;) {
    Chunk chunk;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
      if (queue_.empty() || cancelled_) return;
      chunk = std::move(queue_.front());
      queue_.pop_front();
    }
    changed_.notify_all();
    if (!insert.st || !index(chunk, insert.st)) {
      std::lock_guard lock(mutex_);
      failed_ = true;
      queue_.clear();
      changed_.notify_all();
      return;
    }
  }
}

bool WordIndexFeed::index(const Chunk& chunk, sqlite3_stmt* insert) {
  for (const Record& r : chunk) {
    sqlite3_bind_int64(insert, 1, r.position);
    for (size_t i = 0; i < r.fields.size(); ++i)
      sqlite3_bind_text(insert, static_cast<int>(i) + 2, r.fields[i].constData(),
                        static_cast<int>(r.fields[i].size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) return false;
    sqlite3_reset(insert);
  }
  return true;
}

bool WordIndexFeed::copyInto(Storage& storage, QString* errorText) {
  if (failed_ || !finished_) return false;
  const QString index = searchIndexName();
  sqlite3* to = storage.handle();
  auto failed = [&] {
    if (errorText)
      *errorText = QStringLiteral("%1 (%2)")
                       .arg(QString::fromUtf8(sqlite3_errmsg(to)))
                       .arg(sqlite3_errcode(to));
    storage.statementFailed(true);
    return false;
  };
  for (const char* table : kIndexTables) {
    const QString suffix = QString::fromLatin1(table);
    if (!storage.exec(QStringLiteral("DELETE FROM %1%2").arg(index, suffix), errorText))
      return false;
    Prepared read(db_, QStringLiteral("SELECT * FROM temp.%1%2").arg(searchIndexTable(), suffix));
    if (!read.st) return false;
    const int columns = sqlite3_column_count(read.st);
    QStringList params;
    for (int i = 0; i < columns; ++i) params << QStringLiteral("?%1").arg(i + 1);
    Prepared write(to, QStringLiteral("INSERT INTO %1%2 VALUES (%3)")
                           .arg(index, suffix, params.join(QStringLiteral(", "))));
    if (!write.st) return failed();
    int rc;
    while ((rc = sqlite3_step(read.st)) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i)
        sqlite3_bind_value(write.st, i + 1, sqlite3_column_value(read.st, i));
      if (sqlite3_step(write.st) != SQLITE_DONE) return failed();
      sqlite3_reset(write.st);
    }
    if (rc != SQLITE_DONE) {
      if (errorText) *errorText = QString::fromUtf8(sqlite3_errmsg(db_));
      return false;
    }
  }
  if (!restoreSearchTriggers(storage, errorText)) return false;
  ++placed_;
  return true;
}

}  // namespace bv
