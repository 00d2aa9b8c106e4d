#pragma once
// Runs one job on a worker thread with its own store connection, passes its
// progress on as signals (queued to the GUI thread) and hands back its result.
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "data/Storage.h"
#include "jobs/Job.h"

namespace bv {

class Program;

class JobRunner : public QObject, private JobProgress {
  Q_OBJECT
 public:
  JobRunner(Program& program, Job& job, QObject* parent = nullptr);
  ~JobRunner() override;

  void start();
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  bool isRunning() const { return running_; }

  // Starts the job when it has not started, and serves the event loop (so the
  // windows stay responsive and the job's questions are answered) until it
  // ends. A job that halted ends the program here, through the program's
  // message service, after the INI files are saved.
  JobResult wait();
  const JobResult& result() const { return result_; }

 signals:
  void textChanged(const QString& text);
  void progressChanged(qint64 done, qint64 total);
  void finished();

 private:
  void setText(const QString& text) override { emit textChanged(text); }
  void setProgress(qint64 done, qint64 total) override;
  void work();

  Program& program_;
  Job& job_;
  StorageOptions storageOptions_;
  std::unique_ptr<QThread> thread_;
  std::atomic_bool cancelled_{false};
  bool running_ = false;
  bool started_ = false;
  JobResult result_;
  QElapsedTimer sinceProgress_;  // the worker's: progress is passed on a few times a second
};

}  // namespace bv
