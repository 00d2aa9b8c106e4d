#pragma once
// The base of every long run (import, export, validation, reports): a job runs
// on a worker thread with a store connection of its own, reports its progress
// and stops early when cancelled. Windows only start jobs and show their progress.
#include <QString>
#include <atomic>

namespace bv {

class MessageService;
class Storage;

struct JobResult {
  enum class State { Done, Cancelled, Failed, Halted };
  State state = State::Done;
  QString text;  // what to tell the user: a count, the failure, the halt text

  static JobResult done(QString text = {}) { return {State::Done, std::move(text)}; }
  static JobResult cancelled() { return {State::Cancelled, {}}; }
  static JobResult failed(QString text) { return {State::Failed, std::move(text)}; }
  bool ok() const { return state == State::Done; }
};

// What a job tells whoever watches it; every call is cheap and thread-safe.
class JobProgress {
 public:
  virtual ~JobProgress() = default;
  virtual void setText(const QString& text) = 0;
  // `total` 0 means unknown (the bar then only shows that work goes on).
  virtual void setProgress(qint64 done, qint64 total) = 0;
};

class Job {
 public:
  virtual ~Job() = default;
  // Runs on the worker thread. `cancelled` turns true when the user cancels;
  // a job checks it between records and returns JobResult::cancelled().
  virtual JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) = 0;

  // The worker's own store connection and its message service (questions are
  // asked on the GUI thread; a fatal message ends the job and then the program).
  // Set by the runner before run().
  Storage& storage() { return *storage_; }
  MessageService& messages() { return *messages_; }
  void attach(Storage* storage, MessageService* messages) {
    storage_ = storage;
    messages_ = messages;
  }

 private:
  Storage* storage_ = nullptr;
  MessageService* messages_ = nullptr;
};

}  // namespace bv
