// An import, or a batch of validation results, that runs out of disk space at
// any point keeps nothing of its batch and says so; the store is left with no
// transaction in which later writes would commit one by one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fakes/FullDiskVfs.h"
#include "fakes/LinkServer.h"
#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "transfer/ImportJob.h"
#include "validator/LinkValidation.h"

using namespace bv;
using namespace bv::test;

namespace {

// The points at which the disk is made to fill up: spread over the writes
// that made the files grow in a run with room to spare, and the last of them
// (the commit) one by one.
std::vector<size_t> spreadPoints(size_t writes, size_t spread, size_t last) {
  std::vector<size_t> at;
  last = std::min(last, writes);
  for (size_t i = 0; i < writes - last; i += qMax<size_t>(1, writes / spread)) at.push_back(i);
  for (size_t i = writes - last; i < writes; ++i) at.push_back(i);
  return at;
}

std::string where(const std::vector<FullDiskVfs::Growth>& growth, size_t write) {
  return "disk full at write " + std::to_string(write) + " of " + std::to_string(growth.size()) +
         " (to " + growth[write].file.toStdString() + ")";
}

// A store whose files are kept after it is filled, and put back before each try.
class FullDiskBatchTest : public StoreFixture {
 protected:
  void keep() {
    storage.reset();
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(path(name), kept_.filePath(name)));
  }
  void restore() {
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files)) QFile::remove(path(name));
    for (const auto& name : QDir(kept_.path()).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(kept_.filePath(name), path(name)));
  }
  static qint64 count(Storage& s) {
    ScriptedMessages quiet;
    LocationsFile f(s, quiet);
    f.open();
    return f.records();
  }
  // A write after the failure, with room again, adds its one record and nothing else.
  static void laterInsertAddsOnlyItself(Storage& s, const std::string& where) {
    ScriptedMessages quiet;
    LocationsFile f(s, quiet);
    ASSERT_EQ(f.open(), kOpened) << where;
    const qint64 before = f.records();
    EXPECT_FALSE(s.inTransaction()) << where;
    LocationRecord r;
    r.Location = QStringLiteral("http://later.example/");
    r.Category = QStringLiteral("News");
    EXPECT_TRUE(f.insert(r)) << where;
    EXPECT_EQ(f.records(), before + 1) << where;
  }

  QTemporaryDir kept_;
};

class FullDiskImportTest : public FullDiskBatchTest {
 protected:
  // Locations before the import. Their addresses lie between those of the
  // import, so its keys go to pages all over the file: these pages are
  // copied to the journal as the import goes on, and the disk can fill up at
  // any time (pages the import adds at the end of the file are written only
  // at the commit).
  static constexpr int kPresent = 3000;
  static constexpr int kImported = 2200;  // enough for the keys to be built again at the end

  void SetUp() override {
    ASSERT_TRUE(addCategory("News"));
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    ASSERT_TRUE(f.beginBatch());
    for (int i = 0; i < kPresent; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://site%1.example/").arg(i);
      r.Category = QStringLiteral("News");
      ASSERT_TRUE(f.tryInsert(r));
    }
    ASSERT_TRUE(f.flushBatch());
    QFile doc(path("bookmarks.txt"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    for (int i = 0; i < kImported; ++i)
      doc.write(QStringLiteral("http://site%1.example/page\n").arg(i).toUtf8());
    doc.close();
    ASSERT_TRUE(QFile::rename(doc.fileName(), kept_.filePath("bookmarks.txt")));
    keep();
  }

  // Imports the document through the given store, its tables already open
  // (so that every write the disk refuses is one of the import's).
  JobResult import(Storage& s, MessageService& shown, int* added) {
    ImportJob job(ImportChoices{kept_.filePath("bookmarks.txt"), DocumentType::Text,
                                CategoryMethod::Selected, QStringLiteral("News")});
    job.attach(&s, &shown);
    NoProgress progress;
    const std::atomic_bool never{false};
    JobResult r = job.run(progress, never);
    job.attach(nullptr, nullptr);
    *added = job.added();
    return r;
  }
};

TEST_F(FullDiskImportTest, NoRoomAtAnyPointKeepsNothingOfTheImportAndFailsIt) {
  FullDiskVfs disk;
  std::vector<FullDiskVfs::Growth> growth;
  {
    restore();
    ScriptedMessages quiet;
    auto s = makeStorage(2000);
    LocationsFile open(*s, quiet);
    ASSERT_EQ(open.open(), kOpened);
    disk.setBudget(-1);
    int added = 0;
    const JobResult r = import(*s, quiet, &added);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(added, kImported);
    growth = disk.growth();
  }
  ASSERT_GT(growth.size(), 20u);

  for (size_t i : spreadPoints(growth.size(), 12, 6)) {
    const std::string at = where(growth, i);
    restore();
    {
      ScriptedMessages shown;
      auto s = makeStorage(2000);
      LocationsFile open(*s, shown);
      ASSERT_EQ(open.open(), kOpened) << at;
      disk.setBudget(growth[i].usedBefore);
      int added = -1;
      shown.expect("Transaction cancelled");
      const JobResult r = import(*s, shown, &added);
      EXPECT_GT(disk.refusedWrites(), 0) << at;
      EXPECT_EQ(r.state, JobResult::State::Failed) << at << ": " << r.text.toStdString();
      EXPECT_EQ(added, 0) << at;
      EXPECT_EQ(shown.titles(), QStringList{"Transaction cancelled"}) << at;
      EXPECT_TRUE(shown.lastText().contains(QLatin1String("(13)")))
          << at << ": " << shown.lastText().toStdString();
      disk.setBudget(-1);
      EXPECT_EQ(count(*s), kPresent) << at << ", seen by the same run";
      laterInsertAddsOnlyItself(*s, at);
    }
    auto fresh = makeStorage(2000);
    EXPECT_EQ(count(*fresh), kPresent + 1) << at << ", seen by a new run";
  }
}

class FullDiskValidationTest : public FullDiskBatchTest {
 protected:
  static constexpr int kLocations = 60;
  static constexpr int kBatch = 25;
  static constexpr int kToday = 80000;

  void SetUp() override {
    ASSERT_TRUE(addCategory("News"));
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    for (int i = 0; i < kLocations; ++i) {
      LocationRecord r;
      r.Location = server.url(QStringLiteral("/200?%1").arg(i));
      r.Category = QStringLiteral("News");
      // Long records: a batch's results are spread over many pages, so the
      // disk can fill up between two results of one batch as well.
      r.SiteInfo = QStringLiteral("site %1 ").arg(i).repeated(100);
      ASSERT_TRUE(f.insert(r));
    }
    keep();
  }

  LinkValidation::End validate(Storage& s, MessageService& shown) {
    ValidationOptions o;
    o.http.connectTimeoutMs = 2000;
    o.http.totalTimeoutMs = 2000;
    o.batchSize = kBatch;
    o.batchMs = 1000000;  // batches end by their size alone,
    o.concurrency = 1;    // and hold exactly that many results
    LinkValidation v(s, shown, o);
    v.setToday([] { return kToday; });
    const std::atomic_bool never{false};
    return v.run(never);
  }
  // How many locations hold a result of the run, each with every field of it.
  static int written(Storage& s) {
    ScriptedMessages quiet;
    LocationsFile f(s, quiet);
    f.open();
    int n = 0;
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")})) {
      if (r.LastValidated != kToday) continue;
      EXPECT_EQ(r.Validated, 1);
      EXPECT_EQ(r.Custom2, QStringLiteral("HTTP/1.1 200 OK"));
      ++n;
    }
    return n;
  }

  LinkServer server;
};

TEST_F(FullDiskValidationTest, NoRoomAtAnyPointKeepsNothingOfTheBatchAndSaysSoOnce) {
  FullDiskVfs disk;
  std::vector<FullDiskVfs::Growth> growth;
  {
    restore();
    ScriptedMessages quiet;
    auto s = makeStorage(2000);
    LocationsFile open(*s, quiet);
    ASSERT_EQ(open.open(), kOpened);
    disk.setBudget(-1);
    ASSERT_EQ(validate(*s, quiet), LinkValidation::End::Done);
    ASSERT_EQ(written(*s), kLocations);
    growth = disk.growth();
  }
  ASSERT_GT(growth.size(), 6u);

  for (size_t i : spreadPoints(growth.size(), 10, 4)) {
    const std::string at = where(growth, i);
    restore();
    int kept = 0;
    {
      ScriptedMessages shown;
      auto s = makeStorage(2000);
      LocationsFile open(*s, shown);
      ASSERT_EQ(open.open(), kOpened) << at;
      disk.setBudget(growth[i].usedBefore);
      shown.expect("Record was not updated");
      EXPECT_EQ(validate(*s, shown), LinkValidation::End::Failed) << at;
      EXPECT_GT(disk.refusedWrites(), 0) << at;
      EXPECT_EQ(shown.titles(), QStringList{"Record was not updated"}) << at;
      EXPECT_TRUE(shown.lastText().contains(QLatin1String("(13)")))
          << at << ": " << shown.lastText().toStdString();
      disk.setBudget(-1);
      // The batches before the failing one stand; of that one, nothing.
      kept = written(*s);
      EXPECT_EQ(kept % kBatch, 0) << at << ": " << kept << " results kept";
      EXPECT_LT(kept, kLocations) << at;
      laterInsertAddsOnlyItself(*s, at);
      EXPECT_EQ(written(*s), kept) << at;
    }
    auto fresh = makeStorage(2000);
    EXPECT_EQ(written(*fresh), kept) << at << ", seen by a new run";
    EXPECT_EQ(count(*fresh), kLocations + 1) << at;
  }
}

}  // namespace
