#pragma once
// The word index of a batch that fills an empty Locations table, built on a
// thread of its own while the batch inserts. Each record's searched fields go
// to a private temporary database (encrypted like every temporary file of the
// store) whose full-text table is made exactly like the stored index; when the
// batch ends, the finished index is copied into the stored one in the batch's
// transaction. The batch's end then need not read every record again and
// split it into words after the inserts, while the keys are built meanwhile.
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "data/SearchIndex.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

class Storage;

class WordIndexFeed {
 public:
  using Fields = std::array<QByteArray, std::size(kSearchedFields)>;

  WordIndexFeed();
  // Stops the thread and forgets what it built.
  ~WordIndexFeed();
  WordIndexFeed(const WordIndexFeed&) = delete;
  WordIndexFeed& operator=(const WordIndexFeed&) = delete;

  // The searched fields of a record as stored, under its position; positions only grow.
  void add(qint64 position, Fields fields);
  // Waits for the thread to index what was added; false when it could not (the index must
  // then be built from the records).
  bool finish();
  // Makes the stored index the finished one. The stored table must have held no record when
  // the feed began: whatever its index held is cleared first.
  bool copyInto(Storage& storage, QString* errorText);
  // How many indexes feeds have put in place in this process (the others were built from the
  // records).
  static int placed() { return placed_; }

 private:
  struct Record {
    qint64 position;
    Fields fields;
  };
  using Chunk = std::vector<Record>;
  static constexpr size_t kChunk = 1024;  // records handed over at once
  static constexpr size_t kQueued = 16;   // chunks waiting at most: the memory stays small

  void run();
  bool index(const Chunk& chunk, sqlite3_stmt* insert);
  void hand(Chunk chunk);

  sqlite3* db_ = nullptr;
  Chunk filling_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Chunk> queue_;
  bool ending_ = false;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> failed_{false};
  bool finished_ = false;
  std::thread thread_;
  static inline std::atomic<int> placed_{0};
};

}  // namespace bv
