// The word index of a batch built on threads of their own, each in a private
// temporary database, and copied into the stored index at the batch's end.
#include "data/WordIndexFeed.h"

#include <sqlite3.h>

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "data/Storage.h"
#include "data/StoreParts.h"

namespace bv {
namespace {

// Each builder's blocks are numbered from its own start, so that the segments of all of them
// can stand side by side in the stored index.
constexpr qint64 kBlocksApart = qint64(1) << 40;
constexpr size_t kQueued = 8;  // chunks waiting for a builder at most: the memory stays small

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
  bool row() { return (rc = sqlite3_step(st)) == SQLITE_ROW; }
  // Whether the rows ran out (and not a read failed).
  bool done() const { return rc == SQLITE_DONE; }
  sqlite3_stmt* st = nullptr;
  int rc = SQLITE_OK;
};

QString shadow(const char* suffix) {
  return QStringLiteral("temp.%1_%2").arg(searchIndexTable(), QLatin1String(suffix));
}

// The index's totals (its number of records, then its words per column and in all) are a
// row of variable-length integers, seven bits a byte, the lowest first.
std::vector<quint64> decodeTotals(const void* blob, int size) {
  std::vector<quint64> out;
  const auto* p = static_cast<const unsigned char*>(blob);
  quint64 v = 0;
  int shift = 0;
  for (int i = 0; i < size; ++i) {
    v |= static_cast<quint64>(p[i] & 0x7F) << shift;
    shift += 7;
    if (!(p[i] & 0x80) || shift >= 64) {
      out.push_back(v);
      v = 0;
      shift = 0;
    }
  }
  return out;
}

QByteArray encodeTotals(const std::vector<quint64>& totals) {
  QByteArray out;
  for (quint64 v : totals) {
    do {
      const auto byte = static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0));
      out.append(byte);
      v >>= 7;
    } while (v);
  }
  return out;
}

}  // namespace

// One builder: a thread that takes chunks of records and adds them to its own index.
class WordIndexFeed::Builder {
 public:
  explicit Builder(size_t number) : firstBlock_(static_cast<qint64>(number) * kBlocksApart) {
    // An empty name is a private database, gone when it closes. Its tables go to the
    // temporary schema, kept in a file (encrypted by the file layer) with a small cache: the
    // engine would otherwise hold the whole index in memory. The index is made like the stored
    // one, without its records' texts: only the words are wanted.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2("", &db_, flags, store::temporaryFileCipher()) != SQLITE_OK ||
        !execute(db_, QStringLiteral("PRAGMA temp_store=FILE; PRAGMA temp.cache_size=-4096")) ||
        !execute(db_, QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING fts4(content=\"\", %2)")
                          .arg(searchIndexTable(), searchIndexColumns())) ||
        !execute(db_, QStringLiteral("BEGIN")) ||
        // A block at the start of this builder's numbers: the index numbers its next blocks on
        // from the highest there is.
        (firstBlock_ > 0 &&
         !execute(db_, QStringLiteral("INSERT INTO %1(blockid, block) VALUES (%2, x'')")
                           .arg(shadow("segments"))
                           .arg(firstBlock_)))) {
      failed_ = true;
      return;
    }
    thread_ = std::thread([this] { run(); });
  }

  ~Builder() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(db_);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  bool failed() const { return failed_; }
  sqlite3* db() const { return db_; }
  qint64 firstBlock() const { return firstBlock_; }

  void hand(std::vector<Record> chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kQueued || failed_; });
    if (failed_) return;
    queue_.push_back(std::move(chunk));
    changed_.notify_all();
  }

  bool finish() {
    if (thread_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        ending_ = true;
      }
      changed_.notify_all();
      thread_.join();
      if (!failed_ && !execute(db_, QStringLiteral("COMMIT"))) failed_ = true;
    }
    return !failed_;
  }

 private:
  void run() {
    QStringList fields, params{QStringLiteral("?1")};
    for (const char* f : kSearchedFields) {
      fields << QString::fromLatin1(f);
      params << QStringLiteral("?%1").arg(params.size() + 1);
    }
    const Prepared insert(db_, QStringLiteral("INSERT INTO temp.%1(docid, %2) VALUES (%3)")
                                   .arg(searchIndexTable(), fields.join(QStringLiteral(", ")),
                                        params.join(QStringLiteral(", "))));
    for (;;) {
      std::vector<Record> chunk;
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

  static bool index(const std::vector<Record>& chunk, sqlite3_stmt* insert) {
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

  const qint64 firstBlock_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<Record>> queue_;
  bool ending_ = false;
  bool cancelled_ = false;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

WordIndexFeed::WordIndexFeed() {
  for (size_t i = 0; i < kBuilders; ++i) builders_.push_back(std::make_unique<Builder>(i));
  filling_.reserve(kChunk);
}

WordIndexFeed::~WordIndexFeed() = default;

bool WordIndexFeed::failed() const {
  for (const auto& b : builders_)
    if (b->failed()) return true;
  return false;
}

void WordIndexFeed::add(qint64 position, Fields fields) {
  if (finished_) return;
  filling_.push_back({position, std::move(fields)});
  if (filling_.size() < kChunk) return;
  builders_[chunks_++ % kBuilders]->hand(std::move(filling_));
  filling_ = {};
  filling_.reserve(kChunk);
}

bool WordIndexFeed::finish() {
  if (!finished_) {
    if (!filling_.empty()) builders_[chunks_++ % kBuilders]->hand(std::move(filling_));
    for (const auto& b : builders_) b->finish();
    finished_ = true;
  }
  return !failed();
}

bool WordIndexFeed::copyInto(Storage& storage, QString* errorText) {
  if (!finished_ || failed()) return false;
  const QString index = searchIndexName();
  sqlite3* to = storage.handle();
  auto failedWrite = [&] {
    if (errorText)
      *errorText = QStringLiteral("%1 (%2)")
                       .arg(QString::fromUtf8(sqlite3_errmsg(to)))
                       .arg(sqlite3_errcode(to));
    storage.statementFailed(true);
    return false;
  };
  for (const char* table : {"_segments", "_segdir", "_docsize", "_stat"})
    if (!storage.exec(QStringLiteral("DELETE FROM %1%2").arg(index, QLatin1String(table)),
                      errorText))
      return false;
  auto insert = [&](const char* table, int columns) {
    QStringList params;
    for (int i = 0; i < columns; ++i) params << QStringLiteral("?%1").arg(i + 1);
    return std::make_unique<Prepared>(
        to, QStringLiteral("INSERT INTO %1%2 VALUES (%3)")
                .arg(index, QLatin1String(table), params.join(QStringLiteral(", "))));
  };
  auto put = [](sqlite3_stmt* write, sqlite3_stmt* read, int columns) {
    for (int i = 0; i < columns; ++i)
      sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
    const bool ok = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_reset(write);
    return ok;
  };

  // The blocks, each builder's after the other's (they are numbered apart).
  const auto segments = insert("_segments", 2);
  if (!segments->st) return failedWrite();
  for (const auto& b : builders_) {
    Prepared read(b->db(), QStringLiteral("SELECT blockid, block FROM %1 WHERE blockid <> ?1 "
                                          "ORDER BY blockid")
                               .arg(shadow("segments")));
    sqlite3_bind_int64(read.st, 1, b->firstBlock());
    while (read.row())
      if (!put(segments->st, read.st, 2)) return failedWrite();
    if (!read.done()) return false;
  }
  // The segments, numbered on within each level.
  const auto segdir = insert("_segdir", 6);
  if (!segdir->st) return failedWrite();
  std::map<qint64, qint64> nextIdx;
  for (const auto& b : builders_) {
    Prepared read(b->db(), QStringLiteral("SELECT level, idx, start_block, leaves_end_block, "
                                          "end_block, root FROM %1 ORDER BY level, idx")
                               .arg(shadow("segdir")));
    while (read.row()) {
      for (int i = 2; i < 6; ++i)
        sqlite3_bind_value(segdir->st, i + 1, sqlite3_column_value(read.st, i));
      const qint64 level = sqlite3_column_int64(read.st, 0);
      sqlite3_bind_int64(segdir->st, 1, level);
      sqlite3_bind_int64(segdir->st, 2, nextIdx[level]++);
      const bool ok = sqlite3_step(segdir->st) == SQLITE_DONE;
      sqlite3_reset(segdir->st);
      if (!ok) return failedWrite();
    }
    if (!read.done()) return false;
  }
  // The size of each record's words, in the order of the records across the builders.
  const auto docsize = insert("_docsize", 2);
  if (!docsize->st) return failedWrite();
  std::vector<std::unique_ptr<Prepared>> sizes;
  std::vector<bool> more;
  for (const auto& b : builders_) {
    sizes.push_back(std::make_unique<Prepared>(
        b->db(),
        QStringLiteral("SELECT docid, size FROM %1 ORDER BY docid").arg(shadow("docsize"))));
    more.push_back(sizes.back()->row());
  }
  for (;;) {
    int next = -1;
    for (size_t i = 0; i < sizes.size(); ++i)
      if (more[i] &&
          (next < 0 || sqlite3_column_int64(sizes[i]->st, 0) <
                           sqlite3_column_int64(sizes[static_cast<size_t>(next)]->st, 0)))
        next = static_cast<int>(i);
    if (next < 0) break;  // each ran out, or failed: told below
    const auto n = static_cast<size_t>(next);
    if (!put(docsize->st, sizes[n]->st, 2)) return failedWrite();
    more[n] = sizes[n]->row();
  }
  for (const auto& read : sizes)
    if (!read->done()) return false;
  // The totals, added up.
  std::vector<quint64> totals;
  for (const auto& b : builders_) {
    Prepared read(b->db(), QStringLiteral("SELECT value FROM %1 WHERE id = 0").arg(shadow("stat")));
    if (!read.row()) {
      if (!read.done()) return false;
      continue;
    }
    const auto part =
        decodeTotals(sqlite3_column_blob(read.st, 0), sqlite3_column_bytes(read.st, 0));
    if (totals.size() < part.size()) totals.resize(part.size());
    for (size_t i = 0; i < part.size(); ++i) totals[i] += part[i];
  }
  if (!totals.empty()) {
    const auto stat = insert("_stat", 2);
    const QByteArray blob = encodeTotals(totals);
    if (!stat->st) return failedWrite();
    sqlite3_bind_int64(stat->st, 1, 0);
    sqlite3_bind_blob(stat->st, 2, blob.constData(), static_cast<int>(blob.size()), SQLITE_STATIC);
    if (sqlite3_step(stat->st) != SQLITE_DONE) return failedWrite();
  }
  if (!restoreSearchTriggers(storage, errorText)) return false;
  ++placed_;
  return true;
}

}  // namespace bv
