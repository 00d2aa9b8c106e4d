#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class CascadeKillTest : public StoreFixture {
 protected:
  void fill(int count) {
    ASSERT_TRUE(addCategory(QStringLiteral("Old")));
    LocationsFile f(*storage, messages);
    f.open();
    f.beginBatch();
    for (int i = 0; i < count; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://site%1.example/").arg(i);
      r.Category = QStringLiteral("Old");
      r.Description = QStringLiteral("Site %1").arg(i);
      ASSERT_TRUE(f.tryInsert(r));
    }
    f.flushBatch();
  }
  qint64 locationsIn(Storage& s, const QString& category) {
    LocationsFile f(s, messages);
    f.open();
    LocationRecord limit;
    limit.Category = category;
    return static_cast<qint64>(f.readAll({QStringLiteral("K_Category"), 1}, &limit).size());
  }
};

// A process killed in the middle of a category rename leaves either all or
// none of the category's locations renamed.
TEST_F(CascadeKillTest, KilledRenameLeavesAllOrNothing) {
  const int count = 10000;
  fill(count);
  storage.reset();
  QString current = QStringLiteral("Old");
  int killedMidway = 0;
  for (int delayMs : {1, 2, 4, 8, 12, 20, 30, 50, 80, 120}) {
    const QString next =
        current == QStringLiteral("Old") ? QStringLiteral("New") : QStringLiteral("Old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ScriptedMessages quiet;
      quiet.defaultAnswers = true;
      Storage s(StorageOptions{folder.path(), kTestPassphrase, 2000});
      CategoryRelations rel(s, quiet);
      rel.open();
      CategoryRecord probe;
      probe.Category = current;
      auto was = rel.categories().fetch(QStringLiteral("K_Category"), probe);
      if (!was) _exit(3);
      CategoryRecord changed = *was;
      changed.Category = next;
      _exit(rel.update(changed, *was) ? 0 : 2);
    }
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killedMidway;

    Storage after(StorageOptions{folder.path(), kTestPassphrase, 2000});
    const qint64 renamed = locationsIn(after, next);
    const qint64 kept = locationsIn(after, current);
    ASSERT_TRUE((renamed == count && kept == 0) || (renamed == 0 && kept == count))
        << "after " << delayMs << " ms: " << renamed << " renamed, " << kept << " kept";
    if (renamed == count) current = next;
  }
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
