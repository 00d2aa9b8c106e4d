#pragma once
// The word index of a batch that fills an empty Locations table, built on
// threads of their own while the batch inserts. The records are dealt out in
// chunks to two builders, each with a private temporary database (encrypted
// like every temporary file of the store) whose full-text table is made
// exactly like the stored index; when the batch ends, the finished indexes are
// copied into the stored one in the batch's transaction, as segments side by
// side. The batch's end then need not read every record again and split it
// into words after the inserts, while the keys are built meanwhile.
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "data/SearchIndex.h"

namespace bv {

class Storage;

class WordIndexFeed {
 public:
  using Fields = std::array<QByteArray, std::size(kSearchedFields)>;
  struct Record {
    qint64 position;
    Fields fields;
  };
  class Builder;

  WordIndexFeed();
  // Stops the threads and forgets what they built.
  ~WordIndexFeed();
  WordIndexFeed(const WordIndexFeed&) = delete;
  WordIndexFeed& operator=(const WordIndexFeed&) = delete;

  // The searched fields of a record as stored, under its position; positions only grow.
  void add(qint64 position, Fields fields);
  // Waits for the threads to index what was added; false when they could not (the index must
  // then be built from the records).
  bool finish();
  // Makes the stored index the finished one. The stored table must have held no record when
  // the feed began: whatever its index held is cleared first.
  bool copyInto(Storage& storage, QString* errorText);
  // How many indexes feeds have put in place in this process (the others were built from the
  // records).
  static int placed() { return placed_; }

 private:
  static constexpr size_t kChunk = 1024;  // records handed over at once
  static constexpr size_t kBuilders = 2;

  bool failed() const;

  std::vector<std::unique_ptr<Builder>> builders_;
  std::vector<Record> filling_;
  size_t chunks_ = 0;  // handed over so far: the next goes to builder chunks_ % kBuilders
  bool finished_ = false;
  static inline std::atomic<int> placed_{0};
};

}  // namespace bv
