/*
 * Runs readDocument() on a second thread and replays its events on the calling thread, in order.
 * Relay gathers what the reader finds into chunks and passes them through a bounded queue, from
 * which the caller's loop takes and dispatches them. The end of each line travels as an event as
 * well, so `keepGoing` is asked at its place among the others. A stop goes the other way, as a
 * flag the reader sees at the end of a line.
 */
#include "formats/ReadAhead.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace bv {
namespace {

// One thing the reader found, or the end of a line with the position read.
struct Event {
  enum Kind : quint8 { Location, LocationNote, FolderHeading, FolderNote, Begins, Ends, LineEnd };
  Kind kind;
  FoundLocation found = {};
  QString text = {}, more = {};
  qint64 done = 0, total = 0;
};
using Chunk = std::vector<Event>;

// Events pass in chunks: one lock per chunk, not per event.
constexpr size_t kChunkEvents = 512;
constexpr size_t kChunksAhead = 8;

// `chunk_` belongs to the reading thread and needs no lock; the queue and both flags are touched
// only under `mutex_`. `outcome_` is set by the reading thread and read after that thread is
// joined.
class Relay final : public DocumentEvents {
 public:
  void location(const FoundLocation& found) override { add({Event::Location, found}); }
  void locationNote(const QString& text) override { add({Event::LocationNote, {}, text}); }
  void folderHeading(const QString& name) override { add({Event::FolderHeading, {}, name}); }
  void folderNote(const QString& folder, const QString& text) override {
    add({Event::FolderNote, {}, folder, text});
  }
  void folderBegins(const QString& name) override { add({Event::Begins, {}, name}); }
  void folderEnds() override { add({Event::Ends}); }

  // The reader's side: the end of a line; false once the caller has stopped.
  bool lineEnds(qint64 done, qint64 total) {
    add({Event::LineEnd, {}, {}, {}, done, total});
    std::lock_guard lock(mutex_);
    return !stopped_;
  }
  void end(ReadOutcome outcome) {
    outcome_ = std::move(outcome);
    pass(true);
  }

  // The caller's side: the next chunk, empty at the end.
  bool next(Chunk& out) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !queue_.empty() || ended_; });
    // The queue is tested, not `ended_`, so chunks still waiting when the reader ends are handed
    // out first.
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
    return true;
  }
  // Also wakes a reader waiting for room in a full queue; without that, the join would never
  // return.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    queue_.clear();
    changed_.notify_all();
  }
  ReadOutcome outcome() const { return outcome_; }

 private:
  // A long line passes in several chunks, so that what is read ahead stays a few chunks.
  void add(Event&& e) {
    chunk_.push_back(std::move(e));
    if (chunk_.size() >= kChunkEvents) pass(false);
  }
  void pass(bool last) {
    std::unique_lock lock(mutex_);
    // With 8 chunks of 512 queued, 4096 events, the reader waits here. After a stop it no longer
    // waits, and its chunks are dropped.
    changed_.wait(lock, [&] { return queue_.size() < kChunksAhead || stopped_; });
    if (!stopped_ && !chunk_.empty()) queue_.push_back(std::move(chunk_));
    chunk_ = {};
    chunk_.reserve(kChunkEvents + 16);
    ended_ = last;
    changed_.notify_all();
  }

  Chunk chunk_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Chunk> queue_;
  bool stopped_ = false, ended_ = false;
  ReadOutcome outcome_;
};

}  // namespace

ReadOutcome readDocumentAhead(QIODevice& device, DocumentType type, DocumentEvents& events,
                              const std::function<bool(qint64, qint64)>& keepGoing) {
  Relay relay;
  std::thread reader([&] {
    relay.end(readDocument(device, type, relay,
                           [&](qint64 done, qint64 total) { return relay.lineEnds(done, total); }));
  });
  bool stopped = false;
  Chunk chunk;
  while (!stopped && relay.next(chunk)) {
    for (Event& e : chunk) {
      switch (e.kind) {
        case Event::Location:
          events.location(e.found);
          break;
        case Event::LocationNote:
          events.locationNote(e.text);
          break;
        case Event::FolderHeading:
          events.folderHeading(e.text);
          break;
        case Event::FolderNote:
          events.folderNote(e.text, e.more);
          break;
        case Event::Begins:
          events.folderBegins(e.text);
          break;
        case Event::Ends:
          events.folderEnds();
          break;
        case Event::LineEnd:
          stopped = keepGoing && !keepGoing(e.done, e.total);
          break;
      }
      // The break above leaves only the switch; this one keeps the later lines in the chunk from
      // being handled.
      if (stopped) break;
    }
  }
  if (stopped) relay.stop();
  reader.join();
  // The reader may have reached the end already while the caller had events left to handle, so its
  // outcome does not count.
  if (stopped) return {false, {}};
  return relay.outcome();
}

}  // namespace bv
