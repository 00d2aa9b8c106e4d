// A category rename or delete that runs out of disk space at any point,
// also in its commit after one file would be written, changes none of the
// files and says that it failed; a later write of the same run, with room
// again, adds only itself.
#include <gtest/gtest.h>

#include "fakes/CascadeFixture.h"
#include "fakes/FullDiskVfs.h"

using namespace bv;
using namespace bv::test;

namespace {

class FullDiskTest : public CascadeFixture, public ::testing::WithParamInterface<bool> {
 protected:
  Change kind() const { return GetParam() ? Change::Rename : Change::Delete; }
};

TEST_P(FullDiskTest, NoRoomAtAnyPointChangesNothingAndIsReported) {
  fill(2000);
  const StoreState done = after(kind());
  FullDiskVfs disk;

  // A run with room to spare shows where the files grow, in order.
  restore();
  disk.setBudget(-1);
  {
    ScriptedMessages quiet;
    auto s = makeStorage(2000);
    ASSERT_TRUE(change(*s, quiet, kind()));
  }
  const auto growth = disk.growth();
  ASSERT_GT(growth.size(), 3u);
  ASSERT_EQ(state(), done);

  // The disk fills up just before one of those writes: every one of the last
  // writes (the commit), and writes spread over the rest.
  std::vector<size_t> at;
  const size_t lastOnes = std::min<size_t>(growth.size(), 12);
  for (size_t i = 0; i < growth.size() - lastOnes; i += qMax<size_t>(1, growth.size() / 8))
    at.push_back(i);
  for (size_t i = growth.size() - lastOnes; i < growth.size(); ++i) at.push_back(i);
  for (size_t i : at) {
    restore();
    disk.setBudget(growth[i].usedBefore);
    const std::string where = "disk full at write " + std::to_string(i) + " of " +
                              std::to_string(growth.size()) + " (to " +
                              growth[i].file.toStdString() + ")";
    ScriptedMessages messages;
    {
      auto s = makeStorage(2000);
      messages.expect(kind() == Change::Rename ? QStringLiteral("Record was not updated")
                                               : QStringLiteral("Record was not deleted"));
      EXPECT_FALSE(change(*s, messages, kind())) << where;
      EXPECT_GT(disk.refusedWrites(), 0) << where;
      ASSERT_FALSE(messages.shown.empty()) << where;
      EXPECT_EQ(messages.lastTitle(), kind() == Change::Rename
                                          ? QStringLiteral("Record was not updated")
                                          : QStringLiteral("Record was not deleted"))
          << where;
      const StoreState seen = readStoreState(*s, messages);
      EXPECT_EQ(seen, before()) << where << ", seen by the same run: " << seen.describe();
      disk.setBudget(-1);
      EXPECT_FALSE(s->inTransaction()) << where;
      LocationsFile later(*s, messages);
      ASSERT_EQ(later.open(), kOpened) << where;
      LocationRecord r;
      r.Location = QStringLiteral("http://later.example/");
      r.Category = QStringLiteral("Other");
      EXPECT_TRUE(later.insert(r)) << where;
    }
    StoreState expected = before();
    ++expected.locations[QStringLiteral("Other")];
    const StoreState s = state();
    EXPECT_EQ(s, expected) << where << ": " << s.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(RenameAndDelete, FullDiskTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rename" : "Delete"; });

}  // namespace
