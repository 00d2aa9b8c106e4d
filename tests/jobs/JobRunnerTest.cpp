// The job base: questions from the worker, cancelling, and a fatal halt.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "data/FileManager.h"
#include "data/StandardMessages.h"
#include "fakes/ProgramFixture.h"
#include "jobs/JobRunner.h"

using namespace bv;
using namespace bv::test;

namespace {

// A job made of a function, for the tests.
template <class F>
class FunctionJob : public Job {
 public:
  explicit FunctionJob(F f) : f_(std::move(f)) {}
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override {
    // Passes the job itself along, which is how a lambda reaches messages() and storage() as the
    // worker sees them.
    return f_(*this, progress, cancelled);
  }

 private:
  F f_;
};
template <class F>
FunctionJob<F> makeJob(F f) {
  return FunctionJob<F>(std::move(f));
}

class JobRunnerTest : public ProgramFixture {};

TEST_F(JobRunnerTest, AQuestionFromTheWorkerIsAskedOnTheGuiThread) {
  QThread* askedOn = nullptr;
  QThread* ranOn = nullptr;
  messages.answer(Button::No);
  auto job = makeJob([&](Job& self, JobProgress&, const std::atomic_bool&) {
    ranOn = QThread::currentThread();
    const Button b = self.messages().ask(msg::confirmDelete());
    return JobResult::done(b == Button::No ? QStringLiteral("no") : QStringLiteral("yes"));
  });
  // The fixture's service records the thread through a wrapper.
  struct ThreadOf : MessageService {
    // Both members are references: the question goes on to the fixture's scripted service, and the
    // thread is written straight into askedOn.
    MessageService& inner;
    QThread*& where;
    ThreadOf(MessageService& i, QThread*& w) : inner(i), where(w) {}
    Button ask(const Message& m) override {
      where = QThread::currentThread();
      return inner.ask(m);
    }
    [[noreturn]] void halt(const QString& t) override {
      inner.halt(t);
      // ScriptedMessages throws from halt(), so this line is not reached here. It keeps the
      // [[noreturn]] promise for an inner service that returns.
      std::abort();
    }
  } threadOf(messages, askedOn);
  // A Program of its own is needed so that questions pass through threadOf on their way to the
  // script.
  Program p(threadOf, ProgramPaths{folder.path(), folder.path()}, kTestPassphrase, 300);
  JobRunner runner(p, job);
  const JobResult r = runner.wait();
  // The scripted No travelled back to the worker, which turned it into this text.
  EXPECT_EQ(r.text, QStringLiteral("no"));
  EXPECT_EQ(askedOn, QThread::currentThread());
  EXPECT_NE(ranOn, QThread::currentThread());
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Confirm Delete")});
}

TEST_F(JobRunnerTest, ACancelledJobStopsAndSaysSo) {
  std::atomic_int rounds{0};
  auto job = makeJob([&](Job&, JobProgress& progress, const std::atomic_bool& cancelled) {
    // A million rounds of at least 100 microseconds take 100 seconds or more, so a count below
    // that limit shows that the job was cut short.
    for (qint64 i = 0; i < 1000000; ++i) {
      if (cancelled) return JobResult::cancelled();
      progress.setProgress(i, 1000000);
      ++rounds;
      QThread::usleep(100);
    }
    return JobResult::done();
  });
  JobRunner runner(*program, job);
  // Reported progress starts at 0, so -1 still standing at the end means that no signal arrived.
  qint64 lastDone = -1;
  QObject::connect(&runner, &JobRunner::progressChanged,
                   [&](qint64 done, qint64) { lastDone = done; });
  // The timer can fire only while this thread processes events, which happens inside wait(), so it
  // must be set up before that call.
  QTimer::singleShot(100, &runner, [&] { runner.cancel(); });
  const JobResult r = runner.wait();
  EXPECT_EQ(r.state, JobResult::State::Cancelled);
  EXPECT_GT(rounds.load(), 0);
  EXPECT_LT(rounds.load(), 1000000);
  EXPECT_GE(lastDone, 0);  // progress reached the GUI thread
}

TEST_F(JobRunnerTest, AHaltInTheWorkerEndsTheProgramAfterSavingTheIniFiles) {
  messages.expect(QStringLiteral("File Access Error"));
  program->positionIni().setValue(QStringLiteral("Somewhere"), QStringLiteral("XPos"),
                                  QStringLiteral("42"));
  bool announced = false;
  QObject::connect(program.get(), &Program::aboutToHalt, [&] { announced = true; });
  bool unwound = false;
  auto job = makeJob([&](Job& self, JobProgress&, const std::atomic_bool&) {
    // The destructor runs when the lambda is left, by an exception too. The flag therefore tells
    // whether the halt unwound the job's stack.
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    } guard{unwound};
    self.messages().show(msg::fileAccessError(QStringLiteral("URL_C.db"), QStringLiteral("gone")));
    return JobResult::done();
  });
  JobRunner runner(*program, job);
  try {
    runner.wait();
    FAIL() << "the program should have ended";
  } catch (const ProgramHalted& h) {
    EXPECT_FALSE(h.haltText.isEmpty());
  }
  EXPECT_TRUE(unwound);
  EXPECT_TRUE(announced);
  // The file is read only after the halt was caught, so XPos=42 must have been written by then.
  QFile ini(folder.filePath(QStringLiteral("POSITION.INI")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("XPos=42"));
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
}

TEST_F(JobRunnerTest, TheWorkerHasAStoreConnectionOfItsOwn) {
  auto job = makeJob([&](Job& self, JobProgress&, const std::atomic_bool&) {
    CategoriesFile categories(self.storage(), self.messages());
    categories.open();
    CategoryRecord c;
    c.Category = QStringLiteral("From the worker");
    const bool added = categories.insert(c);
    // A worker that shared the program's Storage object would fail here even if the insert
    // succeeded.
    return added && &self.storage() != &program->storage() ? JobResult::done()
                                                           : JobResult::failed("not added");
  });
  JobRunner runner(*program, job);
  ASSERT_TRUE(runner.wait().ok());
  CategoriesFile mine(program->storage(), messages);
  mine.open();
  CategoryRecord key;
  key.Category = QStringLiteral("From the worker");
  // The lookup uses the program's own connection, so finding the record proves that the worker's
  // insert reached the common store.
  EXPECT_TRUE(mine.fetch(QStringLiteral("K_Category"), key).has_value());
}

}  // namespace
