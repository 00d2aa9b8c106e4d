// The worker thread of a job and the hand-over of its result.
#include "jobs/JobRunner.h"

#include <QEventLoop>

#include "data/Program.h"
#include "jobs/WorkerMessages.h"

namespace bv {

JobRunner::JobRunner(Program& program, Job& job, QObject* parent)
    : QObject(parent), program_(program), job_(job), storageOptions_(program.storage().options()) {}

JobRunner::~JobRunner() {
  if (thread_) {
    cancelled_ = true;
    thread_->wait();
  }
}

void JobRunner::start() {
  if (started_) return;
  started_ = running_ = true;
  thread_.reset(QThread::create([this] { work(); }));
  connect(
      thread_.get(), &QThread::finished, this,
      [this] {
        running_ = false;
        emit finished();
      },
      Qt::QueuedConnection);
  thread_->start();
}

void JobRunner::work() {
  WorkerMessages messages(program_.messages(), this);
  try {
    // The worker's own connection: a long write holds the windows' reads up
    // for no longer than its commit.
    Storage storage(storageOptions_);
    storage.setChangeListener(&program_.changeListener());
    job_.attach(&storage, &messages);
    result_ = job_.run(*this, cancelled_);
    job_.attach(nullptr, nullptr);
  } catch (const JobHalted& h) {
    job_.attach(nullptr, nullptr);
    result_ = {JobResult::State::Halted, h.haltText};
  }
}

void JobRunner::setProgress(qint64 done, qint64 total) {
  // A job may report every record; the window needs a few updates a second.
  if (done < total && sinceProgress_.isValid() && sinceProgress_.elapsed() < 40) return;
  sinceProgress_.start();
  emit progressChanged(done, total);
}

JobResult JobRunner::wait() {
  start();
  if (running_) {
    QEventLoop loop;
    connect(this, &JobRunner::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  thread_->wait();
  if (result_.state == JobResult::State::Halted) program_.messages().halt(result_.text);
  return result_;
}

}  // namespace bv
