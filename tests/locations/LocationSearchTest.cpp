// The words of the search field: what they find in each searched field, with the other limits,
// and how the word index follows inserts, changes, deletes and batches.
#include <gtest/gtest.h>

#include <functional>

#include "data/SearchIndex.h"
#include "data/SearchWords.h"
#include "data/WordIndexFeed.h"
#include "fakes/StoreFixture.h"
#include "locations/LocationOrder.h"

namespace bv {
namespace {

std::string lines(const QStringList& list) {
  return list.join(u'\n').toStdString();
}

class LocationSearchTest : public test::StoreFixture {
 protected:
  LocationSearchTest() : locations(*storage, messages) {
    for (const char* c : {"News", "Tools"}) addCategory(c);
    locations.open();
    LocationRecord r;
    r.Description = "Python safety guide";
    r.Location = "https://docs.example/python/safety.html";
    r.Category = "Tools";
    r.Rating = 8;
    add(r);
    r = {};
    r.Description = "Café crème";
    r.Location = "https://cafe.example/";
    r.Category = "News";
    r.Comments = "near the STATION";
    r.Rating = 3;
    add(r);
    r = {};
    r.Description = "Safety first";
    r.Location = "https://first.example/";
    r.Category = "News";
    r.Keyword = "zeta";
    r.SiteInfo = "A guide written in Zürich";
    r.Rating = 9;
    add(r);
  }
  void add(LocationRecord r) { ASSERT_TRUE(locations.insert(r)) << r.Location.toStdString(); }

  // The descriptions the words find, in the order of the key, within the limits: the same
  // through the list's order (its first rows and its full order) and through the filter of
  // the command line.
  QStringList found(const QString& words, LocationLimits limits = {},
                    const QString& key = "K_Description") {
    LocationLimits searched = limits;
    searched.search = words;
    LocationOrder order(*storage, messages, LocationSort::byKey(key), searched);
    const QStringList listed = descriptions(order);
    EXPECT_EQ(lines(descriptions(order, order.readFirst(100, 1000000))), lines(listed.mid(0, 100)))
        << "first rows of " << words.toStdString();
    limits.query = limits.query && searchFilter(words);
    LocationOrder filtered(*storage, messages, LocationSort::byKey(key), limits);
    EXPECT_EQ(lines(descriptions(filtered)), lines(listed)) << words.toStdString();
    return listed;
  }
  QStringList descriptions(LocationOrder& order, std::optional<std::vector<qint64>> first = {}) {
    if (!first) {
      EXPECT_TRUE(order.takeSnapshot());
    }
    const std::vector<qint64>& ids = first ? *first : order.ids();
    QStringList out;
    for (size_t i = 0; i < ids.size(); i += LocationOrder::kPageSize) {
      const int n = static_cast<int>(std::min<size_t>(LocationOrder::kPageSize, ids.size() - i));
      for (const auto& r : order.readRecords(ids.data() + i, n)) out << r.Description;
    }
    return out;
  }
  // The triggers are back after a batch: a record added afterwards is found.
  void expectAnAddFound() {
    LocationRecord r;
    r.Description = "After the batch";
    r.Location = "https://after.example/";
    r.Category = "News";
    add(r);
    EXPECT_EQ(lines(found("after")), "After the batch");
  }
  LocationsFile locations;
};

TEST_F(LocationSearchTest, WordsAreFoundInEveryFieldWithoutRegardToCaseOrAccents) {
  struct Case {
    const char* words;
    QStringList expected;
  };
  const Case cases[] = {
      {"safety", {"Python safety guide", "Safety first"}},
      {"SAFETY python", {"Python safety guide"}},        // every word, in any order
      {"saf", {"Python safety guide", "Safety first"}},  // the start of a word
      {"afety", {}},                                     // not the middle of one
      {"cafe creme", {"Café crème"}},                    // accents ignored both ways
      {"CAFÉ", {"Café crème"}},
      {"docs.example", {"Python safety guide"}},  // in the location
      {"station", {"Café crème"}},                // in the comments
      {"zurich", {"Safety first"}},               // in the site info
      {"zeta", {"Safety first"}},                 // in the keyword
      {"tools", {"Python safety guide"}},         // in the category
      {"guide", {"Python safety guide", "Safety first"}},
      {"\"safety guide\"", {"Python safety guide"}},  // a phrase: one word after the other
      {"\"guide safety\"", {}},
      {"\"python safe", {"Python safety guide"}},             // a phrase still being typed
      {"guide -python", {"Safety first"}},                    // an exclusion
      {"-\"safety first\" -cafe", {"Python safety guide"}},   // only exclusions
      {"safety -", {"Python safety guide", "Safety first"}},  // a lone minus excludes nothing
      {"", {"Café crème", "Python safety guide", "Safety first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(lines(found(QString::fromUtf8(c.words))), lines(c.expected));
  }
}

TEST_F(LocationSearchTest, TheSyntaxOfTheIndexAndOfSqlIsPlainText) {
  // Operators of the full-text syntax, column names, quotes and SQL are words or separators:
  // none of them fails the read or widens the search.
  const QStringList both{"Python safety guide", "Safety first"};
  struct Case {
    const char* words;
    QStringList expected;
  };
  const Case cases[] = {
      {"near OR station", {}},  // "or" is a word no location holds
      {"\"near the\" station", {"Café crème"}},
      {"Description:safety", {}},  // the words "description" and "safety"
      {"safety*", both},
      {"NEAR/2 safety", {}},
      {"(safety)", both},
      {"^safety", both},
      {"x\" OR \"safety", {}},
      {"safety')--", both},
      {"safety; DROP TABLE x", {}},
      {"\"", {"Café crème", "Python safety guide", "Safety first"}},  // no word: no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(lines(found(QString::fromUtf8(c.words))), lines(c.expected));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LocationSearchTest, WordsJoinTheCategoryTheColumnFilterAndTheQuery) {
  LocationLimits news;
  news.category = "News";
  EXPECT_EQ(lines(found("safety", news, "K_Category")), "Safety first");
  LocationLimits rated;
  rated.query =
      Filter::compare(LocationRecord::table(), QStringLiteral("Rating"), Comparison::Less, 9);
  EXPECT_EQ(lines(found("safety", rated)), "Python safety guide");
  LocationLimits filtered;
  filtered.filterField = "Keyword";
  filtered.filterValue = "ZETA";
  EXPECT_EQ(lines(found("guide", filtered)), "Safety first");
  // The highest rating first on the Rating tab.
  EXPECT_EQ(lines(found("safety", {}, "K_Rating")), lines({"Safety first", "Python safety guide"}));
}

TEST_F(LocationSearchTest, TheIndexFollowsEveryChangeAndRollsBackWithIt) {
  auto one = locations.readAll(KeyRange{"K_Description"});
  LocationRecord cafe = one[0];
  ASSERT_EQ(cafe.Description, "Café crème");
  cafe.Description = "Tea room";
  ASSERT_TRUE(locations.update(cafe));
  EXPECT_EQ(lines(found("cafe")), "Tea room");  // the location still holds "cafe"
  EXPECT_EQ(lines(found("creme")), "");
  EXPECT_EQ(lines(found("tea")), "Tea room");
  // A visit changes no searched field.
  cafe.LastVisit = 80000;
  ASSERT_TRUE(locations.update(cafe));
  EXPECT_EQ(lines(found("tea")), "Tea room");
  ASSERT_TRUE(locations.remove(cafe));
  EXPECT_EQ(lines(found("tea")), "");
  // What a rolled back transaction wrote is not found.
  ASSERT_TRUE(storage->begin());
  LocationRecord r;
  r.Description = "Rolled back";
  r.Location = "https://gone.example/";
  r.Category = "News";
  add(r);
  storage->rollback();
  EXPECT_EQ(lines(found("rolled")), "");
}

TEST_F(LocationSearchTest, ABatchBuildsTheIndexOnceAndAnOlderFileGetsOne) {
  const int n = 2100;  // enough for the batch to put off its keys to its end
  ASSERT_TRUE(locations.beginBatch());
  for (int i = 0; i < n; ++i) {
    LocationRecord r;
    r.Description = QStringLiteral("batch %1").arg(i);
    r.Location = QStringLiteral("https://b%1.example/").arg(i);
    r.Category = "News";
    locations.tryInsert(r);
  }
  ASSERT_TRUE(locations.flushBatch());
  EXPECT_EQ(found("batch").size(), n);
  EXPECT_EQ(lines(found("batch 1799")), "batch 1799");
  expectAnAddFound();

  // A file made before the index had one: it is built at the next open.
  locations.close();
  ASSERT_TRUE(storage->exec(QStringLiteral("DROP TABLE %1").arg(searchIndexName())));
  for (const char* t : {"ai", "bu", "au", "bd"})
    ASSERT_TRUE(
        storage->exec(QStringLiteral("DROP TRIGGER IF EXISTS data.LocationWords_%1").arg(t)));
  storage = makeStorage();
  LocationsFile again(*storage, messages);
  ASSERT_EQ(again.open(), kOpened);
  EXPECT_EQ(lines(found("after")), "After the batch");
  EXPECT_EQ(found("batch").size(), n + 1);
}

TEST_F(LocationSearchTest, ABatchIntoAnEmptyTableBuildsTheIndexBesideIt) {
  // The batch's index is built apart and put in place at its end; a change or a delete of a
  // searched field meanwhile has the index built from the records instead. Either way the
  // index must agree with the records (the engine's own check) and find what they hold.
  enum class Then { Nothing, Change, Delete, Cancel };
  struct Case {
    const char* name;
    int records;  // 2100 and more: the batch puts off its keys to its end
    Then then;
    int found;    // the records "batch" finds afterwards
    bool placed;  // the index built beside the batch is the one kept
  };
  const Case cases[] = {{"large", 2100, Then::Nothing, 2100, true},
                        {"small", 40, Then::Nothing, 40, true},
                        {"changed", 2100, Then::Change, 2099, false},
                        {"deleted", 2100, Then::Delete, 2099, false},
                        {"cancelled", 2100, Then::Cancel, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied by deletes, the index still holds their traces: the batch must clear them.
    ASSERT_TRUE(storage->begin());
    for (const auto& r : locations.readAll(KeyRange{"K_Description"}))
      ASSERT_TRUE(locations.remove(r));
    ASSERT_TRUE(storage->commit());
    const int placed = WordIndexFeed::placed();
    ASSERT_TRUE(locations.beginBatch());
    LocationRecord last;
    for (int i = 0; i < c.records; ++i) {
      LocationRecord r;
      r.Description = QStringLiteral("batch %1").arg(i);
      r.Location = QStringLiteral("https://b%1.example/").arg(i);
      r.Category = "News";
      r.SiteInfo = i == 7 ? QStringLiteral("Written in Zürich") : QString();
      r.Comments = i == 17 ? QStringLiteral("The seventeenth") : QString();
      ASSERT_TRUE(locations.tryInsert(r));
      last = r;
    }
    if (c.then == Then::Change) {
      last.Description = "Changed meanwhile";
      ASSERT_TRUE(locations.tryUpdate(last));
    }
    if (c.then == Then::Delete) {
      ASSERT_TRUE(locations.remove(last));
    }
    if (c.then == Then::Cancel) {
      locations.cancelBatch();
    } else {
      ASSERT_TRUE(locations.flushBatch());
    }
    EXPECT_EQ(WordIndexFeed::placed() - placed, c.placed ? 1 : 0);
    EXPECT_TRUE(storage->exec(QStringLiteral("INSERT INTO %1(%2) VALUES('integrity-check')")
                                  .arg(searchIndexName(), searchIndexTable())));
    EXPECT_EQ(found("batch").size(), c.found);
    EXPECT_EQ(lines(found("seventeenth")), c.then == Then::Cancel ? "" : "batch 17");
    EXPECT_EQ(lines(found("zurich")), c.then == Then::Cancel ? "" : "batch 7");
    EXPECT_EQ(lines(found("changed")), c.then == Then::Change ? "Changed meanwhile" : "");
    expectAnAddFound();
  }
}

TEST_F(LocationSearchTest, EachWayOfFindingTheWordsFindsTheSame) {
  // Enough locations for each way: a letter alone read through the table, a word held by many
  // walked along the order, few candidates read by their row ids, exclusions taken out by the
  // index or checked with each record. found() compares the first rows, the full order and
  // the filter of the command line.
  const int n = 3200;  // "even" alone has more candidates than are read by their row ids
  ASSERT_TRUE(locations.beginBatch());
  for (int i = 0; i < n; ++i) {
    LocationRecord r;
    r.Description = QStringLiteral("batch %1").arg(i);
    r.Location = QStringLiteral("https://b%1.example/").arg(i);
    r.Comments = i % 2 ? QStringLiteral("odd") : QStringLiteral("even");
    r.Keyword = i % 3 ? QString() : QStringLiteral("third");
    r.Category = "News";
    locations.tryInsert(r);
  }
  ASSERT_TRUE(locations.flushBatch());
  struct Case {
    const char* words;
    std::function<bool(int)> finds;
  };
  const auto startsWith1 = [](int i) { return QString::number(i).startsWith(u'1'); };
  const Case cases[] = {
      {"b", [](int) { return true; }},
      {"batch even", [](int i) { return i % 2 == 0; }},
      {"even batch -third", [](int i) { return i % 2 == 0 && i % 3 != 0; }},
      {"batch -odd -third", [](int i) { return i % 2 == 0 && i % 3 != 0; }},
      {"batch -batch", [](int) { return false; }},
      {"even -\"batch 1\"", [&](int i) { return i % 2 == 0 && !startsWith1(i); }},
      {"\"batch 1\" third", [&](int i) { return i % 3 == 0 && startsWith1(i); }},
      {"b3 b", [](int i) { return QString::number(i).startsWith(u'3'); }},
      {"nowhere batch", [](int) { return false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    int expected = 0;
    for (int i = 0; i < n; ++i) expected += c.finds(i) ? 1 : 0;
    EXPECT_EQ(found(QString::fromUtf8(c.words)).size(), expected);
  }
  // The Rating tab and a category, the order's key read through in both.
  LocationLimits news;
  news.category = "News";
  EXPECT_EQ(found("b", news, "K_Category").size(), n);
  EXPECT_EQ(found("b", {}, "K_Rating").size(), n);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace bv
