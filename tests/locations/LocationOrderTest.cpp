// The locations in each order of the browser, within its limits, read by pages and searched by the
// step locator.
#include <gtest/gtest.h>

#include "fakes/StoreFixture.h"
#include "locations/LocationOrder.h"

namespace bv {
namespace {

// Joins the rows into one string, so that a failed comparison prints them readably, one row to a
// line.
std::string lines(const QStringList& list) {
  return list.join(u'\n').toStdString();
}

// Stores five locations with deliberate ties: two descriptions that differ only in case, three
// ratings of 5 and shared keywords. They are stored in an order that matches none of the expected
// lists, so a listing that merely kept the stored order would fail.
class LocationOrderTest : public test::StoreFixture {
 protected:
  LocationOrderTest() : locations(*storage, messages) {
    for (const char* c : {"News", "Tools", "Music"}) addCategory(c);
    locations.open();
    // Description, location, category, rating, keyword.
    add("beta", "http://b.example", "News", 5, "http");
    add("Alpha", "http://a2.example", "Tools", 5, "https");
    add("alpha", "http://a1.example", "News", 10, "http");
    add("delta", "http://d.example", "Music", 0, "ftp");
    add("Gamma", "http://g.example", "News", 5, "https");
  }
  void add(const char* description, const char* url, const char* category, int rating,
           const char* keyword) {
    LocationRecord r;
    r.Description = description;
    r.Location = url;
    r.Category = category;
    r.Rating = rating;
    r.Keyword = keyword;
    r.Comments = QStringLiteral("c-%1").arg(QString::fromLatin1(url).mid(7, 2));
    ASSERT_TRUE(locations.insert(r));
  }
  // The order's records as "description location".
  QStringList listed(LocationOrder& order) {
    EXPECT_TRUE(order.takeSnapshot());
    QStringList out;
    const auto& ids = order.ids();
    for (size_t i = 0; i < ids.size(); i += LocationOrder::kPageSize) {
      const int n = static_cast<int>(std::min<size_t>(LocationOrder::kPageSize, ids.size() - i));
      for (const auto& r : order.readRecords(ids.data() + i, n))
        out << r.Description + u' ' + r.Location.mid(7);
    }
    return out;
  }
  LocationsFile locations;
};

TEST_F(LocationOrderTest, EachTabsKeyGivesItsOrder) {
  struct Case {
    const char* key;
    std::optional<QString> category;
    QStringList expected;
  };
  // Case is ignored, so Alpha and alpha tie by description, and the one stored first leads
  // although its location is the later one. The category limit ignores case too, and a category
  // without locations gives an empty list, not a failure. By rating, 10 comes first, then the
  // three 5s by description, then 0.
  const Case cases[] = {
      {"K_Description",
       {},
       {"Alpha a2.example", "alpha a1.example", "beta b.example", "delta d.example",
        "Gamma g.example"}},
      {"K_Location",
       {},
       {"alpha a1.example", "Alpha a2.example", "beta b.example", "delta d.example",
        "Gamma g.example"}},
      // Only the chosen category, by description.
      {"K_Category", QString("news"), {"alpha a1.example", "beta b.example", "Gamma g.example"}},
      {"K_Category", QString("Nothing"), {}},
      // Highest rating first; equal ratings by description, then by location.
      {"K_Rating",
       {},
       {"alpha a1.example", "Alpha a2.example", "beta b.example", "Gamma g.example",
        "delta d.example"}},
      {"K_Keyword",
       {},
       {"delta d.example", "alpha a1.example", "beta b.example", "Alpha a2.example",
        "Gamma g.example"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LocationLimits limits;
    limits.category = c.category;
    LocationOrder order(*storage, messages, LocationSort::byKey(c.key), limits);
    EXPECT_EQ(lines(listed(order)), lines(c.expected));
  }
}

TEST_F(LocationOrderTest, HeadingOrderAndColumnFilter) {
  // The second argument asks for descending order, here from "c-g." down to "c-a1".
  LocationOrder comments(*storage, messages, LocationSort::byField("Comments", true));
  EXPECT_EQ(lines(listed(comments)), lines({"Gamma g.example", "delta d.example", "beta b.example",
                                            "Alpha a2.example", "alpha a1.example"}));

  LocationLimits fives;
  fives.filterField = "Rating";
  fives.filterValue = 5;
  LocationOrder byUrl(*storage, messages, LocationSort::byKey("K_Location"), fives);
  EXPECT_EQ(lines(listed(byUrl)), lines({"Alpha a2.example", "beta b.example", "Gamma g.example"}));

  // A text filter is compared without regard to case, and joins the category limit.
  LocationLimits httpNews;
  // Gamma is in News as well but has the keyword https, so its absence shows that the filter
  // compares the whole value and not just its beginning.
  httpNews.category = "News";
  httpNews.filterField = "Keyword";
  httpNews.filterValue = "HTTP";
  LocationOrder news(*storage, messages, LocationSort::byKey("K_Category"), httpNews);
  EXPECT_EQ(lines(listed(news)), lines({"alpha a1.example", "beta b.example"}));
  // With the category fixed by the limit, typing a character searches the descriptions.
  EXPECT_EQ(news.locatorField(), "Description");
}

TEST_F(LocationOrderTest, AQueryJoinsTheOtherLimitsInTheSnapshotTheLocatorAndTheCounts) {
  const TableDesc& t = LocationRecord::table();
  LocationLimits limits;
  limits.category = "News";
  limits.filterField = "Keyword";
  limits.filterValue = "http";
  // Values bound after those of the category and the column filter.
  limits.query = Filter::compare(t, QStringLiteral("Rating"), Comparison::GreaterOrEqual, 5) &&
                 !Filter::contains(t, QStringLiteral("Location"), "B.EX", Letters::CaseBlind);
  // Category and keyword leave beta and alpha. Both have a rating of at least 5, but beta's
  // location contains "b.ex" when case is ignored, so alpha alone remains.
  LocationOrder order(*storage, messages, LocationSort::byKey("K_Category"), limits);
  EXPECT_EQ(lines(listed(order)), lines({"alpha a1.example"}));
  EXPECT_TRUE(order.locate("A").has_value());
  // beta begins with the letter but is ruled out by the query, so the locator must not return it.
  EXPECT_FALSE(order.locate("b").has_value());
  const auto counts = order.countBy("Rating");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].second, 1);
  // Any change may take a record into or out of a query.
  LocationRecord r;
  // Even two identical records are answered with true, since a query may depend on any field.
  EXPECT_TRUE(order.orderMayChange(r, r));
}

TEST_F(LocationOrderTest, LocatorFindsTheFirstRowBeginningWithTheCharacter) {
  struct Case {
    LocationSort sort;
    std::optional<QString> category;
    const char* typed;
    const char* expected;  // location of the row found, or "" for none
  };
  // The character is matched without regard to case against the field that sorts the list, and "%"
  // is an ordinary character: as a wildcard it would find the first row. In descending description
  // order the first row with "a" is a1, the reverse of the ascending tie. No location here has
  // been given a last visit, so "1" finds none.
  const Case cases[] = {
      {LocationSort::byKey("K_Description"), {}, "A", "a2.example"},
      {LocationSort::byKey("K_Description"), {}, "g", "g.example"},
      {LocationSort::byKey("K_Description"), {}, "c", ""},
      {LocationSort::byKey("K_Description"), {}, "%", ""},
      {LocationSort::byKey("K_Category"), QString("News"), "g", "g.example"},
      {LocationSort::byKey("K_Category"), QString("Tools"), "b", ""},
      // The rating, from the highest: "1" finds 10 before anything else.
      {LocationSort::byKey("K_Rating"), {}, "1", "a1.example"},
      {LocationSort::byKey("K_Rating"), {}, "5", "a2.example"},
      {LocationSort::byKey("K_Rating"), {}, "0", "d.example"},
      {LocationSort::byKey("K_Keyword"), {}, "H", "a1.example"},
      {LocationSort::byField("Description", true), {}, "a", "a1.example"},
      {LocationSort::byField("LastVisit", false), {}, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort.key.toStdString() + c.sort.field.toStdString() + " " + c.typed);
    LocationLimits limits;
    limits.category = c.category;
    LocationOrder order(*storage, messages, c.sort, limits);
    // No snapshot is taken first. The answer is the record's position in the file, not a row
    // number, so the record can be fetched with it directly.
    const auto id = order.locate(c.typed);
    QString found;
    if (id) found = locations.fetchPosition(*id)->Location.mid(7);
    EXPECT_EQ(found.toStdString(), c.expected);
  }
}

TEST_F(LocationOrderTest, PageReadKeepsTheOrderOfTheIdsAndLeavesOutDeletedRecords) {
  LocationOrder order(*storage, messages, LocationSort::byKey("K_Description"));
  ASSERT_TRUE(order.takeSnapshot());
  // Works on a copy, because the snapshot itself must stay as it is. Reversed, the ids run Gamma,
  // delta, beta, alpha, Alpha, so the record removed next is delta.
  std::vector<qint64> ids = order.ids();
  std::reverse(ids.begin(), ids.end());
  auto gone = locations.fetchPosition(ids[1]);
  ASSERT_TRUE(locations.remove(*gone));
  // Five ids go in and four records come out, so a caller can't pair ids and records by index once
  // something has been deleted.
  const auto records = order.readRecords(ids.data(), static_cast<int>(ids.size()));
  QStringList got;
  for (const auto& r : records) got << r.Description;
  EXPECT_EQ(lines(got), lines({"Gamma", "beta", "alpha", "Alpha"}));
  EXPECT_EQ(order.pageReads(), 1);
}

TEST_F(LocationOrderTest, ChangesThatMoveARecordAreTold) {
  LocationLimits limits;
  limits.category = "News";
  LocationOrder order(*storage, messages, LocationSort::byKey("K_Category"), limits);
  // Neither record is stored: the answer comes from comparing the two states. Fields outside the
  // sort and the limits leave the order alone, a new description moves the row, and a new category
  // takes it out of the list.
  LocationRecord before;
  before.Description = "x";
  before.Category = "News";
  auto after = before;
  after.LastVisit = 70000;
  after.Comments = "seen";
  EXPECT_FALSE(order.orderMayChange(before, after));
  after.Description = "y";
  EXPECT_TRUE(order.orderMayChange(before, after));
  // Starts afresh, or the changed description would already account for the answer.
  after = before;
  after.Category = "Tools";
  EXPECT_TRUE(order.orderMayChange(before, after));
}

TEST_F(LocationOrderTest, CountsPerValueWithinTheLimits) {
  LocationLimits limits;
  limits.category = "News";
  LocationOrder order(*storage, messages, LocationSort::byKey("K_Category"), limits);
  QStringList counts;
  // beta and Gamma have 5 and alpha has 10; Alpha's 5 is in Tools and isn't counted. Values come
  // in numeric order: as text, 10 would precede 5.
  for (const auto& [value, n] : order.countBy("Rating"))
    counts << QStringLiteral("%1:%2").arg(value.toString()).arg(n);
  EXPECT_EQ(lines(counts), lines({"5:2", "10:1"}));
}

}  // namespace
}  // namespace bv
