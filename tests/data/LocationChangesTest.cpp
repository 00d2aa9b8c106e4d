// The store tells committed changes to Locations once per transaction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "data/CategoryRelations.h"
#include "fakes/ProgramFixture.h"
#include "fakes/StoreFixture.h"
#include "jobs/JobRunner.h"

using namespace bv;
using namespace bv::test;

namespace {

// Keeps a copy of each notice in the order it came, so the size of told is the number of notices
// so far and an index picks out one commit.
struct Recorder : LocationChangeListener {
  std::vector<LocationChanges> told;
  void locationsCommitted(const LocationChanges& c) override { told.push_back(c); }
};

class LocationChangesTest : public StoreFixture {
 protected:
  // The list is emptied after the two categories are added, so every test counts its notices from
  // zero, whatever the set-up told.
  LocationChangesTest() {
    storage->setChangeListener(&recorder);
    addCategory(QStringLiteral("News"));
    addCategory(QStringLiteral("Other"));
    recorder.told.clear();
  }
  // Builds a record without storing it. Its category is one the constructor added, and its
  // position is only meaningful once an insert has filled it in.
  LocationRecord location(const QString& url) {
    LocationRecord r;
    r.Location = url;
    r.Category = QStringLiteral("News");
    return r;
  }
  Recorder recorder;
};

TEST_F(LocationChangesTest, SingleEditsTellTheirPositionOncePerTransaction) {
  LocationsFile f(*storage, messages);
  f.open();
  LocationRecord a = location("http://a.example"), b = location("http://b.example");
  ASSERT_TRUE(f.insert(a));
  ASSERT_EQ(recorder.told.size(), 1u);
  EXPECT_FALSE(recorder.told[0].reset);
  EXPECT_EQ(recorder.told[0].positions, QList<qint64>{a.position});

  // With no transaction opened by the test, the update and the removal each commit on their own,
  // which takes the count from 1 to 3. The removed record is still named by the position it had.
  a.Description = QStringLiteral("changed");
  ASSERT_TRUE(f.update(a));
  ASSERT_TRUE(f.remove(a));
  ASSERT_EQ(recorder.told.size(), 3u);
  EXPECT_EQ(recorder.told[1].positions, QList<qint64>{a.position});
  EXPECT_EQ(recorder.told[2].positions, QList<qint64>{a.position});

  // Two writes in one transaction: one notice naming both.
  LocationRecord c = location("http://c.example");
  // An explicit transaction holds both inserts back: the count stays at 3 until the commit, then
  // one notice lists the positions in the order of the writes, b before c.
  ASSERT_TRUE(storage->begin());
  ASSERT_TRUE(f.insert(b));
  ASSERT_TRUE(f.insert(c));
  EXPECT_EQ(recorder.told.size(), 3u) << "nothing before the commit";
  ASSERT_TRUE(storage->commit());
  ASSERT_EQ(recorder.told.size(), 4u);
  EXPECT_EQ(recorder.told[3].positions, (QList<qint64>{b.position, c.position}));

  // Refused and rolled-back writes tell nothing; neither do other tables.
  LocationRecord again = location("http://b.example");
  // The same address was committed with b above, so this insert is refused and leaves nothing to
  // tell.
  EXPECT_FALSE(f.tryInsert(again));
  ASSERT_TRUE(storage->begin());
  LocationRecord d = location("http://d.example");
  ASSERT_TRUE(f.insert(d));
  // The rollback must also drop the position noted for d. If it were kept, the commit of the next
  // category could carry it out as a fifth notice.
  storage->rollback();
  addCategory(QStringLiteral("Third"));
  EXPECT_EQ(recorder.told.size(), 4u);
}

TEST_F(LocationChangesTest, BatchesAndCascadesTellAReset) {
  LocationsFile f(*storage, messages);
  f.open();
  ASSERT_TRUE(f.beginBatch());
  for (int i = 0; i < 3; ++i) {
    LocationRecord r = location(QStringLiteral("http://%1.example").arg(i));
    ASSERT_TRUE(f.tryInsert(r));
  }
  ASSERT_TRUE(f.flushBatch());
  ASSERT_EQ(recorder.told.size(), 1u);
  // A batch is told as a reset with an empty list, so a listener must not read an empty list as
  // "nothing changed" without looking at reset first.
  EXPECT_TRUE(recorder.told[0].reset);
  EXPECT_TRUE(recorder.told[0].positions.isEmpty());

  // A batch that adds nothing (a second import of the same file) tells nothing.
  ASSERT_TRUE(f.beginBatch());
  LocationRecord present = location(QStringLiteral("http://0.example"));
  EXPECT_FALSE(f.tryInsert(present));
  ASSERT_TRUE(f.flushBatch());
  EXPECT_EQ(recorder.told.size(), 1u);

  CategoryRelations relations(*storage, messages);
  relations.open();
  CategoryRecord news;
  news.Category = QStringLiteral("News");
  // The update needs the record as stored beside the changed one, so it is fetched by its key
  // first and then copied.
  auto stored = relations.categories().fetch(QStringLiteral("K_Category"), news);
  ASSERT_TRUE(stored);
  CategoryRecord renamed = *stored;
  renamed.Category = QStringLiteral("Press");
  // Renaming News to Press also moves the three locations of the batch. That change to Locations
  // is told as one reset, although the call was made on the categories.
  ASSERT_TRUE(relations.update(renamed, *stored));
  ASSERT_EQ(recorder.told.size(), 2u);
  EXPECT_TRUE(recorder.told[1].reset);
}

class ProgramChangesTest : public ProgramFixture {};

// A job's own connection commits on its worker; the program tells it on its thread.
TEST_F(ProgramChangesTest, AJobsCommitIsToldOnTheProgramsThread) {
  std::vector<std::pair<LocationChanges, QThread*>> told;
  // No receiver object is given, so the lambda runs directly on the thread that emits the signal.
  // The thread recorded is therefore the one the program told the change on.
  QObject::connect(program.get(), &Program::locationsChanged, [&](const LocationChanges& c) {
    told.push_back({c, QThread::currentThread()});
  });
  {
    CategoriesFile categories(program->storage(), messages);
    categories.open();
    CategoryRecord c;
    c.Category = QStringLiteral("News");
    ASSERT_TRUE(categories.insert(c));
  }
  struct AddOne : Job {
    // Written on the worker and read by the test only after the wait has returned.
    qint64 position = 0;
    JobResult run(JobProgress&, const std::atomic_bool&) override {
      LocationsFile f(storage(), messages());
      f.open();
      LocationRecord r;
      r.Location = QStringLiteral("http://worker.example");
      r.Category = QStringLiteral("News");
      if (!f.insert(r)) return JobResult::failed(QStringLiteral("not added"));
      position = r.position;
      return JobResult::done();
    }
  } job;
  JobRunner runner(*program, job);
  ASSERT_TRUE(runner.wait().ok());
  // Lets a notice still queued for this thread arrive before the count is checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first.positions, QList<qint64>{job.position});
  EXPECT_EQ(told[0].second, QThread::currentThread());
}

}  // namespace
