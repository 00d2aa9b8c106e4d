// The key check of a table that another program is writing to at the same
// time finds the keys in order: records and keys are counted in one state of
// the file, so a commit between two counts does not look like a damaged key.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class KeyCheckUnderWriterTest : public StoreFixture {};

TEST_F(KeyCheckUnderWriterTest, OpensWithoutCallingTheKeysInvalid) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    ASSERT_TRUE(f.beginBatch());
    for (int i = 0; i < 20000; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://old%1.example/").arg(i);
      r.Category = QStringLiteral("News");
      ASSERT_TRUE(f.tryInsert(r));
    }
    ASSERT_TRUE(f.flushBatch());
  }
  storage.reset();

  // The writer stops and is joined on every way out of the test, a failed check among them.
  std::atomic<int> added{0}, failed{0};
  std::jthread writer([&](std::stop_token stop) {
    ScriptedMessages writerMessages;
    writerMessages.defaultAnswers = true;
    // A fatal message ends the writer with an exception, which must not leave its thread.
    try {
      auto s = makeStorage(5000);
      LocationsFile f(*s, writerMessages);
      if (f.open() != kOpened) {
        ADD_FAILURE() << "the writer could not open: "
                      << writerMessages.titles().join(", ").toStdString();
        return;
      }
      for (int i = 0; !stop.stop_requested(); ++i) {
        LocationRecord r;
        r.Location = QStringLiteral("http://new%1.example/").arg(i);
        r.Category = QStringLiteral("News");
        (f.insert(r) ? added : failed)++;
      }
    } catch (const ProgramHalted& halted) {
      ADD_FAILURE() << "the writer was ended: " << halted.what();
    }
    if (failed > 0)
      ADD_FAILURE() << "the writer was told: " << writerMessages.titles().join(", ").toStdString();
  });

  QElapsedTimer clock;
  clock.start();
  int opens = 0;
  while (clock.elapsed() < 1500 || added < 20) {
    auto s = makeStorage(5000);
    LocationsFile f(*s, messages);
    QElapsedTimer took;
    took.start();
    ASSERT_EQ(f.open(), kOpened) << messages.titles().join(", ").toStdString() << " after " << opens
                                 << " opens, in " << took.elapsed() << " ms";
    ++opens;
    if (clock.elapsed() > 10000) break;
  }
  writer.request_stop();
  writer.join();
  EXPECT_GT(added, 0);
  EXPECT_EQ(failed, 0);
}

}  // namespace
