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

  std::atomic<bool> stop{false};
  std::atomic<int> added{0}, failed{0};
  std::thread writer([&] {
    ScriptedMessages writerMessages;
    writerMessages.defaultAnswers = true;
    auto s = makeStorage(5000);
    LocationsFile f(*s, writerMessages);
    f.open();
    for (int i = 0; !stop; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://new%1.example/").arg(i);
      r.Category = QStringLiteral("News");
      (f.insert(r) ? added : failed)++;
    }
  });

  QElapsedTimer clock;
  clock.start();
  int opens = 0;
  while (clock.elapsed() < 1500 || added < 20) {
    auto s = makeStorage(5000);
    LocationsFile f(*s, messages);
    ASSERT_EQ(f.open(), kOpened) << messages.titles().join(", ").toStdString();
    ++opens;
    if (clock.elapsed() > 10000) break;
  }
  stop = true;
  writer.join();
  EXPECT_TRUE(messages.shown.empty())
      << messages.titles().join(", ").toStdString() << " in " << opens << " opens";
  EXPECT_GT(added, 0);
  EXPECT_EQ(failed, 0);
}

}  // namespace
