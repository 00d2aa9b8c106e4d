// The small lists' model: raw values for sorting and the row of a record.
#include <gtest/gtest.h>

#include <QSortFilterProxyModel>

#include "data/Records.h"
#include "ui/RecordTableModel.h"

using namespace bv;

TEST(RecordTableModel, SortsByTheRawValueAndFindsRowsByPosition) {
  std::vector<LocationRecord> rows(3);
  const int ratings[] = {10, 9, 0};
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)].Rating = ratings[i];
    rows[static_cast<size_t>(i)].position = 100 + i;
  }
  RecordTableModel<LocationRecord> model(
      {{QStringLiteral("Rating"),
        [](const LocationRecord& l) { return l.Rating ? QString::number(l.Rating) : QString(); },
        [](const LocationRecord& l) { return l.Rating; }}},
      [&rows] { return rows; });
  model.reload();
  QSortFilterProxyModel sorted;
  sorted.setSourceModel(&model);
  sorted.setSortRole(RecordTableModel<LocationRecord>::SortRole);
  sorted.sort(0);
  // As numbers, not as texts ("10" < "9"), and the blank 0 first.
  EXPECT_EQ(sorted.index(0, 0).data().toString(), QString());
  EXPECT_EQ(sorted.index(1, 0).data().toString(), QStringLiteral("9"));
  EXPECT_EQ(sorted.index(2, 0).data().toString(), QStringLiteral("10"));
  EXPECT_EQ(model.rowOf(102), 2);
  EXPECT_EQ(model.rowOf(7), -1);
}
