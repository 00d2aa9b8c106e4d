// Filters on reads in key order: values are bound, never read as SQL, and the
// statements of many different filters stay within the cache's bound.
#include <gtest/gtest.h>

#include <functional>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

const TableDesc& T = LocationRecord::table();
const QString kDescription = QStringLiteral("Description");

// Each test writes a few locations through `add` and reads them back through `read`, which returns
// descriptions only. Both use the one LocationsFile `f`, so its statement cache carries over from
// call to call within a test.
class FilterTest : public StoreFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(addCategory(QStringLiteral("News")));
    ASSERT_TRUE(addCategory(QStringLiteral("Other")));
    ASSERT_EQ(f.open(), kOpened);
  }
  void add(const QString& description, int rating = 0, const QString& keyword = {},
           const QString& category = QStringLiteral("News")) {
    LocationRecord r;
    // The counter gives each record an address of its own, whatever its description.
    r.Location = QStringLiteral("http://%1.example/").arg(++added);
    r.Description = description;
    r.Rating = rating;
    r.Keyword = keyword;
    r.Category = category;
    ASSERT_TRUE(f.insert(r)) << qPrintable(description);
  }
  QStringList read(const Filter& filter, const QString& key = QStringLiteral("K_Description")) {
    QStringList d;
    // The 0 means that no key field limits the range: the whole key is read and the filter alone
    // chooses the rows. The key also sets the order of the result, which the expected lists rely
    // on.
    for (const auto& r : f.readAll(KeyRange{key, 0, filter})) d << r.Description;
    // A failed read may also return an empty list, so without this check the cases that expect no
    // rows could pass on an error.
    EXPECT_FALSE(f.readFailed());
    return d;
  }

  LocationsFile f{*storage, messages};
  int added = 0;
};

TEST_F(FilterTest, QuotesPercentUnderscoreAndSemicolonAreBoundAsPlainValues) {
  // The values come in near pairs, so that a misread character shows up as an extra row: with % as
  // a wildcard "100%" would also find "1000 sure", with _ as one "A_" would also find "aXb", and a
  // lost backslash would confuse "back\slash" with "backslash".
  const QStringList stored{QStringLiteral("O'Brien's \"quoted\" page"),
                           QStringLiteral("100% sure"),
                           QStringLiteral("1000 sure"),
                           QStringLiteral("a_b"),
                           QStringLiteral("aXb"),
                           QStringLiteral("drop; table"),
                           QStringLiteral("back\\slash"),
                           QStringLiteral("backslash"),
                           QString::fromUtf8("Café Crème"),
                           QString::fromUtf8("ÉCOLE normale")};
  for (const auto& d : stored) add(d);
  const Letters exact = Letters::Exact, blind = Letters::CaseBlind;
  struct Case {
    const char* what;
    Filter filter;
    QStringList want;  // in description order
  };
  // Some rules show only in the values. Case-blind equality ignores trailing spaces, as "A_B  "
  // finds "a_b". `contains` without a Letters argument is exact, so "cole" does not find "ÉCOLE
  // normale". `upper` changes the field and not the value, so the value must be given in capitals
  // already.
  const Case cases[] = {
      {"equal to a text with quotes",
       Filter::equals(T, kDescription, QStringLiteral("O'Brien's \"quoted\" page")),
       {QStringLiteral("O'Brien's \"quoted\" page")}},
      {"a quote alone",
       Filter::contains(T, kDescription, QStringLiteral("'"), blind),
       {QStringLiteral("O'Brien's \"quoted\" page")}},
      {"% is no wildcard",
       Filter::contains(T, kDescription, QStringLiteral("%"), blind),
       {QStringLiteral("100% sure")}},
      {"% exact",
       Filter::beginsWith(T, kDescription, QStringLiteral("100%"), exact),
       {QStringLiteral("100% sure")}},
      {"_ is no wildcard",
       Filter::beginsWith(T, kDescription, QStringLiteral("A_"), blind),
       {QStringLiteral("a_b")}},
      {"_ exact",
       Filter::contains(T, kDescription, QStringLiteral("_"), exact),
       {QStringLiteral("a_b")}},
      {"\\ is no escape",
       Filter::contains(T, kDescription, QStringLiteral("k\\s"), blind),
       {QStringLiteral("back\\slash")}},
      {"a semicolon",
       Filter::contains(T, kDescription, QStringLiteral("p; t"), exact),
       {QStringLiteral("drop; table")}},
      {"a statement in a value",
       Filter::equals(T, kDescription, QStringLiteral("x'; DELETE FROM Locations; --")),
       {}},
      {"a statement after a quote in a pattern",
       Filter::contains(T, kDescription, QStringLiteral("' OR 1=1; --"), blind),
       {}},
      {"case-blind equality",
       Filter::equalsCaseBlind(T, kDescription, QStringLiteral("A_B  ")),
       {QStringLiteral("a_b")}},
      {"case-blind beyond ASCII",
       Filter::contains(T, kDescription, QString::fromUtf8("école"), blind) ||
           Filter::beginsWith(T, kDescription, QString::fromUtf8("CAFÉ"), blind),
       {QString::fromUtf8("Café Crème"), QString::fromUtf8("ÉCOLE normale")}},
      {"exact equality minds the case",
       Filter::equals(T, kDescription, QString::fromUtf8("École normale")) ||
           Filter::equals(T, kDescription, QString::fromUtf8("Café Crème")),
       {QString::fromUtf8("Café Crème")}},
      {"exact contains minds the case",
       Filter::contains(T, kDescription, QStringLiteral("cole")),
       {}},
      {"in capitals",
       Filter::compare(T, Filter::upper(kDescription), Comparison::Equal,
                       QString::fromUtf8("CAFÉ CRÈME")),
       {QString::fromUtf8("Café Crème")}},
      {"and, or, not with parentheses",
       (Filter::contains(T, kDescription, QStringLiteral("sure")) &&
        !Filter::beginsWith(T, kDescription, QStringLiteral("100%"))) ||
           Filter::equals(T, kDescription, QStringLiteral("a_b")),
       {QStringLiteral("1000 sure"), QStringLiteral("a_b")}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.filter), c.want) << c.what;
  EXPECT_EQ(f.records(), stored.size());  // nothing ran as a statement of its own
}

TEST_F(FilterTest, FieldsAndNumbersAndTheKeyRangeAndPagingTogether) {
  add(QStringLiteral("alpha"), 2, QStringLiteral("alpha"));
  add(QStringLiteral("beta"), 5, QStringLiteral("http"));
  add(QStringLiteral("gamma"), 7, QStringLiteral("http"), QStringLiteral("Other"));
  add(QStringLiteral("delta"), 9, QStringLiteral("ftp"));
  // Compares two fields of the same row: "alpha" is the one record whose keyword equals its
  // description.
  EXPECT_EQ(
      read(Filter::compareFields(T, kDescription, Comparison::Equal, QStringLiteral("Keyword"))),
      QStringList{QStringLiteral("alpha")});
  const Filter rated = Filter::compare(T, QStringLiteral("Rating"), Comparison::GreaterOrEqual, 5);
  // Ordered by description, so "delta" comes before "gamma" although it was added later.
  EXPECT_EQ(read(rated), (QStringList{"beta", "delta", "gamma"}));
  EXPECT_EQ(read(!rated), QStringList{QStringLiteral("alpha")});

  // The filter's named values beside the numbered ones of a range limit and of paging.
  LocationRecord limit;
  // Lower case on purpose: the key limit finds the category "News" without regard to case.
  limit.Category = QStringLiteral("news");
  // The 1 limits the range to the first field of the key, taken from `limit`. Of the three rows
  // rated 5 or more, "gamma" is in "Other" and drops out, which leaves "beta" and "delta".
  std::vector<LocationRecord> inNews =
      f.readAll(KeyRange{QStringLiteral("K_Category"), 1, rated}, &limit);
  ASSERT_EQ(inNews.size(), 2u);
  EXPECT_EQ(inNews[0].Description, QStringLiteral("beta"));
  // The page starts after "beta" and leaves it out. This read has no category limit, so "gamma" is
  // back, and the two rows left are fewer than the 10 asked for.
  auto after = f.readPage(KeyRange{QStringLiteral("K_Description"), 0, rated}, nullptr, inNews[0],
                          false, 10);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].Description, QStringLiteral("delta"));
  EXPECT_EQ(after[1].Description, QStringLiteral("gamma"));
}

// Needs no store, since names are checked against the table description while the filter is being
// built, before any statement exists.
TEST(Filters, NameOnlyTheTableTheyAreBuiltFor) {
  EXPECT_THROW(Filter::equals(T, QStringLiteral("Descripton"), 1), UnknownName);
  // `upper` is given no table, so the name inside it can be checked only when `contains` receives
  // T.
  EXPECT_THROW(Filter::contains(T, Filter::upper(QStringLiteral("Nowhere")), QStringLiteral("x")),
               UnknownName);
  // Built outside the EXPECT_THROW because it is valid by itself; joining filters of two different
  // tables is what throws.
  const Filter onCategories = Filter::equals(CategoryRecord::table(), QStringLiteral("Flag"), 1);
  EXPECT_THROW(onCategories && Filter::equals(T, kDescription, QStringLiteral("x")), UnknownName);
  // The alias is resolved to the field's real name, and the value 3 appears only as a placeholder.
  // That keeps the text the same for every value, which the statement cache depends on.
  EXPECT_EQ(Filter::equals(T, QStringLiteral("url:rating"), 3).sql(),
            QStringLiteral("Rating = :f1"));
}

TEST_F(FilterTest, StatementCacheStaysBoundedAfterAThousandDifferentFilters) {
  for (int rating = 0; rating <= 10; ++rating) add(QStringLiteral("r%1").arg(rating), rating);
  // The same shape with other values is the same statement.
  const int before = f.cachedStatements();
  // The limit runs through 0 to 10 over 100 reads, yet only one statement may be added.
  for (int v = 0; v < 100; ++v)
    read(Filter::compare(T, QStringLiteral("Rating"), Comparison::Greater, v % 11));
  EXPECT_EQ(f.cachedStatements(), before + 1);

  // 1,000 shapes: each bit of i joins one more term with AND or OR.
  for (int i = 0; i < 1000; ++i) {
    // Ten bits tell 1,024 shapes apart, so the 1,000 values of i give as many different texts. For
    // i = 5, bits 0 and 2 join with OR and the rest with AND: after bit 2 every rating from 0 to
    // 10 passes, then bits 3 to 9 take out 3 to 9, which leaves 0, 1, 2 and 10, so 4 rows.
    Filter filter =
        Filter::compare(T, QStringLiteral("Rating"), Comparison::GreaterOrEqual, i % 11);
    // The same condition in plain C++, built step by step beside the filter. Each step applies to
    // the whole condition so far, so the SQL must keep that grouping although AND binds tighter
    // than OR.
    std::function<bool(int)> want = [i](int r) { return r >= i % 11; };
    for (int bit = 0; bit < 10; ++bit) {
      const Filter term = Filter::compare(T, QStringLiteral("Rating"), Comparison::NotEqual, bit);
      if (i & (1 << bit)) {
        filter = filter || term;
        // `want` is captured by value. By reference, the new function would call itself without
        // end.
        want = [want, bit](int r) { return want(r) || r != bit; };
      } else {
        filter = filter && term;
        want = [want, bit](int r) { return want(r) && r != bit; };
      }
    }
    int expected = 0;
    // One record is stored for each rating from 0 to 10, so counting the ratings that pass gives
    // the number of rows.
    for (int r = 0; r <= 10; ++r) expected += want(r) ? 1 : 0;
    ASSERT_EQ(read(filter).size(), static_cast<qsizetype>(expected)) << i;
    ASSERT_LE(f.cachedStatements(), TableManager::kRecentStatements);
  }
  // Exactly full: the cache does keep statements, and it dropped older ones to stay within its
  // bound.
  EXPECT_EQ(f.cachedStatements(), TableManager::kRecentStatements);
}

TEST_F(FilterTest, AReadInsideAScanKeepsTheScansStatement) {
  for (int i = 0; i < 5; ++i) add(QStringLiteral("d%1").arg(i), i);
  const Filter any = Filter::compare(T, QStringLiteral("Rating"), Comparison::GreaterOrEqual, 0);
  for (const Filter& outer : {Filter(), any}) {  // a numbered statement, then one kept by text
    QStringList scanned;
    // The callback runs while the scan's statement is between two rows, so the reads inside it
    // must neither restart that statement nor destroy it when the cache drops it.
    f.scan(KeyRange{QStringLiteral("K_Description"), 0, outer}, nullptr, [&](LocationRecord&& r) {
      scanned << r.Description;
      // The same read again, then enough other filters to push the scan's statement out.
      EXPECT_EQ(f.readAll(KeyRange{QStringLiteral("K_Description"), 0, outer}).size(), 5u);
      // Each n makes a filter of n + 1 equal terms, so every text differs by its length, and eight
      // more than the cache can hold are read for each scanned row.
      for (int n = 0; n < TableManager::kRecentStatements + 8; ++n) {
        Filter other = any;
        for (int k = 0; k < n; ++k) other = other && any;
        f.readAll(KeyRange{QStringLiteral("K_Description"), 0, other});
      }
      return true;
    });
    // A scan whose statement had been reused would repeat or miss rows here; each must come once
    // and in order.
    EXPECT_EQ(scanned, (QStringList{"d0", "d1", "d2", "d3", "d4"}));
    EXPECT_FALSE(f.readFailed());
  }
  EXPECT_LE(f.cachedStatements(), TableManager::kRecentStatements);
}

}  // namespace
