/*
 * Inserts one category and one location through the fixture's helpers, then reads the location
 * back by its description key through a LocationsFile opened for the purpose.
 */
#include <gtest/gtest.h>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

class TablesTest : public StoreFixture {};

TEST_F(TablesTest, SmokeInsertAndRead) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://example.com"), QStringLiteral("News"),
                          QStringLiteral("Ex")));
  LocationsFile f(*storage, messages);
  f.open();
  auto all = f.readAll({QStringLiteral("K_Description")});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Location, QStringLiteral("http://example.com"));
}
