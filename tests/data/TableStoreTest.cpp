/*
 * Exercises the table files against real database files: creation, encryption, key order, ranges,
 * paging, category relations, change detection and batches. Tests that add locations first add a
 * category, because a location is refused without one, and then work through a record file opened
 * on the shared storage. Refusals show in two ways: tryInsert only returns false, while insert and
 * update also show a message, which the test announces with expect beforehand. A second Storage
 * over the same data plays another program, and replacing the storage plays a new run.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "data/DayDate.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

class TableStoreTest : public StoreFixture {
 protected:
  // Keeps the order in which the records were read, so a key's whole order can be checked as one
  // joined string.
  QStringList descriptions(const std::vector<LocationRecord>& rows) {
    QStringList d;
    for (const auto& r : rows) d << r.Description;
    return d;
  }
};

TEST_F(TableStoreTest, FirstUseCreatesEmptyTablesInTheirFiles) {
  LocationsFile locations(*storage, messages);
  CatHTMLFile fragments(*storage, messages);
  HistoryFile history(*storage, messages);
  ASSERT_EQ(locations.open(), kOpened);
  ASSERT_EQ(fragments.open(), kOpened);
  ASSERT_EQ(history.open(), kOpened);
  EXPECT_EQ(locations.records(), 0);
  EXPECT_EQ(fragments.records(), 0);
  for (const char* f : {"URLDATA.db", "URL_C.db", "URL_H.db", "URL_Y.db"})
    EXPECT_TRUE(QFile::exists(path(f))) << f;
}

TEST_F(TableStoreTest, DataFileIsEncryptedAndCategoriesFileIsPlain) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://secret.example"), QStringLiteral("News")));
  storage.reset();  // closes the connection, so everything is in the files
  // Reads the raw bytes of the whole file, past any database connection, so what is checked is
  // what lies on the disk.
  auto head = [&](const char* f) {
    QFile file(path(f));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  };
  // The length is given because the sixteenth byte of the header is a zero, which a plain C string
  // would lose.
  const QByteArray sqliteHeader("SQLite format 3\0", 16);
  EXPECT_FALSE(head("URLDATA.db").startsWith(sqliteHeader));
  EXPECT_FALSE(head("URLDATA.db").contains("secret.example"));
  EXPECT_TRUE(head("URL_C.db").startsWith(sqliteHeader));
}

TEST(TableDescriptions, AMisspeltKeyOrFieldIsRefusedInEveryBuild) {
  const TableDesc& t = LocationRecord::table();
  // A name may carry a table prefix and, as the next line shows for fields, be in another letter
  // case; the description's own spelling comes back.
  EXPECT_EQ(t.key("URL:K_Category").name, QStringLiteral("K_Category"));
  EXPECT_EQ(t.field("url:location").name, QStringLiteral("Location"));
  EXPECT_THROW(t.key("K_Categroy"), UnknownName);
  EXPECT_THROW(t.field("Locaton"), UnknownName);
  // The index lookup reports an unknown name as -1 where key() and field() throw, so its callers
  // must test the result.
  EXPECT_EQ(t.fieldIndex("Locaton"), -1);
}

TEST_F(TableStoreTest, LocationNeedsAnExistingCategory) {
  messages.expect(QStringLiteral("Field contents error"));
  EXPECT_FALSE(addLocation(QStringLiteral("http://a.example"), QStringLiteral("Missing")));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Field contents error"));
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("The value of Category must be found in the Categories file."));
  // Once the category exists the same address goes in, so the refused insert above left no record
  // holding the key.
  ASSERT_TRUE(addCategory(QStringLiteral("Missing")));
  EXPECT_TRUE(addLocation(QStringLiteral("http://a.example"),
                          QStringLiteral("missing")));  // any letter case
}

TEST_F(TableStoreTest, TryInsertRefusesSilently) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  LocationsFile f(*storage, messages);
  f.open();
  LocationRecord r;
  r.Location = QStringLiteral("http://a.example");
  r.Category = QStringLiteral("Nowhere");
  EXPECT_FALSE(f.tryInsert(r));
  r.Category = QStringLiteral("News");
  EXPECT_TRUE(f.tryInsert(r));
  // Only the letter case differs from the address just added, so the key refuses it although the
  // category is valid.
  r.Location = QStringLiteral("HTTP://A.EXAMPLE");
  EXPECT_FALSE(f.tryInsert(r));
}

// Two texts that the keys must treat as equal. Both tests below use each pair, once as addresses
// and once as category names.
struct CaseBlindCase {
  const char* first;
  const char* second;
};

// Combines the table fixture with a parameter: the 4 pairs listed further down and the 2 tests
// make 8 runs, each on a fresh fixture, so no pair meets the records of another.
class CaseBlindKeys : public TableStoreTest, public ::testing::WithParamInterface<CaseBlindCase> {};

TEST_P(CaseBlindKeys, AddressesDifferingOnlyInCaseAreOneLocation) {
  messages.expect(QStringLiteral("Duplicate Key Error"));
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QString::fromUtf8(GetParam().first), QStringLiteral("News")));
  EXPECT_FALSE(addLocation(QString::fromUtf8(GetParam().second), QStringLiteral("News")));
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Duplicate Key Error"));
  // The message names the key by its descriptive text, not by the kind of K_ name that code uses
  // to choose a key.
  EXPECT_EQ(
      messages.lastText(),
      QStringLiteral("Adding this record creates a duplicate entry for the key: Site Location"));
}

TEST_P(CaseBlindKeys, CategoriesDifferingOnlyInCaseAreOneCategory) {
  messages.expect(QStringLiteral("Duplicate Key Error"));
  ASSERT_TRUE(addCategory(QString::fromUtf8(GetParam().first)));
  EXPECT_FALSE(addCategory(QString::fromUtf8(GetParam().second)));
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("Adding this record creates a duplicate entry for the key: Category"));
}

// The pairs go beyond A to Z, since accented Latin and Greek letters must match across case too.
// The third pair also differs in trailing blanks, which must not make a new category.
INSTANTIATE_TEST_SUITE_P(
    Letters, CaseBlindKeys,
    ::testing::Values(CaseBlindCase{"http://Example.com/A", "http://example.COM/a"},
                      CaseBlindCase{"http://émile.fr/Ärger", "http://ÉMILE.fr/ärger"},
                      CaseBlindCase{"Émile", "émile  "}, CaseBlindCase{"ΣΟΦΊΑ", "σοφία"}));

TEST_F(TableStoreTest, TextsAreStoredClippedAndCutToTheirWidthInCharacters) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  LocationsFile f(*storage, messages);
  f.open();
  LocationRecord r;
  r.Location = QStringLiteral("http://long.example   ");
  r.Category = QStringLiteral("News");
  // The width is 255 characters: 254 x and the emoji fit, and the é is cut. Counting UTF-16 units
  // instead would cut through the emoji, which takes two of them.
  r.Description =
      QString(254, QLatin1Char('x')) + QString::fromUtf8("😀é");  // 256 characters, 258 UTF-16 units
  r.Keyword = QStringLiteral("abcdefghijklmnop");
  // Too large a number is brought down to the field's limit of 99; the insert is not refused.
  r.Rating = 150;
  ASSERT_TRUE(f.insert(r));
  // The insert has set r.position. Fetching by it gives the record as stored, while r may still
  // hold the texts as they were typed.
  auto stored = f.fetchPosition(r.position);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Location, QStringLiteral("http://long.example"));
  EXPECT_EQ(stored->Description, QString(254, QLatin1Char('x')) + QString::fromUtf8("😀"));
  EXPECT_EQ(stored->Keyword, QStringLiteral("abcdefghij"));
  EXPECT_EQ(stored->Rating, 99);
}

TEST_F(TableStoreTest, TextsAreStoredAsUtf8AndABrokenSurrogateAsAQuestionMark) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  LocationsFile f(*storage, messages);
  f.open();
  LocationRecord r;
  r.Location = QStringLiteral("http://text.example/");
  r.Category = QStringLiteral("News");
  r.Description = QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
  // The first half of a surrogate pair is followed by a plain letter and the second half stands
  // alone at the end. Each becomes one question mark, so the length in characters is kept.
  r.Comments = QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00);
  ASSERT_TRUE(f.insert(r));
  // Selects the columns directly, so the bytes compared are those in the table and not a text
  // converted back by the record class. A record's position serves as its rowid.
  Statement st = storage->prepare(
      QStringLiteral("SELECT Description, Comments FROM data.Locations WHERE rowid = %1")
          .arg(r.position));
  ASSERT_EQ(st.step(), Statement::Row);
  EXPECT_EQ(st.columnUtf8(0).toByteArray(),
            QByteArray("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
  EXPECT_EQ(st.columnUtf8(1).toByteArray(), QByteArray("a?b?"));
}

// Reads four records through each key, then checks scans, named fields, ranges and paging on the
// same data.
TEST_F(TableStoreTest, KeyOrders) {
  ASSERT_TRUE(addCategory(QStringLiteral("B")));
  ASSERT_TRUE(addCategory(QStringLiteral("a")));
  LocationsFile f(*storage, messages);
  f.open();
  struct Row {
    const char* url;
    const char* description;
    const char* category;
    int rating;
    const char* keyword;
  };
  // Inserted in none of the orders expected below, so no key can pass by returning records as they
  // arrived. The two ratings of 5 and the two "http" keywords make ties.
  for (const Row& row :
       {Row{"http://3", "cherry", "B", 5, "ftp"}, Row{"http://1", "Banana", "a", 9, "http"},
        Row{"http://2", "apple", "B", 5, "http"}, Row{"http://4", "Émile", "a", 0, ""}}) {
    LocationRecord r;
    r.Location = QString::fromUtf8(row.url);
    r.Description = QString::fromUtf8(row.description);
    r.Category = QString::fromUtf8(row.category);
    r.Rating = row.rating;
    r.Keyword = QString::fromUtf8(row.keyword);
    ASSERT_TRUE(f.insert(r));
  }
  auto order = [&](const char* key) {
    return descriptions(f.readAll({QString::fromLatin1(key)})).join(',');
  };
  EXPECT_EQ(order("K_Description"), QString::fromUtf8("apple,Banana,cherry,Émile"));
  EXPECT_EQ(order("K_Location"), QString::fromUtf8("Banana,apple,cherry,Émile"));
  // Category "a" comes before "B"; a comparison by bytes would put the capital first.
  EXPECT_EQ(order("K_Category"), QString::fromUtf8("Banana,Émile,apple,cherry"));
  // Ratings run from high to low: 9, 5, 5, 0. The tie at 5 gives apple before cherry, although
  // cherry was inserted first.
  EXPECT_EQ(order("URL:K_Rating"), QString::fromUtf8("Banana,apple,cherry,Émile"));
  // The empty keyword sorts first. In the tie at "http", apple precedes Banana, which follows
  // neither the insertion order nor the addresses.
  EXPECT_EQ(order("K_Keyword"), QString::fromUtf8("Émile,cherry,apple,Banana"));

  // A scan hands the records over one by one, in order, and stops when asked.
  QStringList scanned;
  // Returning true asks for the next record. After apple the size is 1 and the scan goes on; after
  // Banana it is 2 and the scan ends.
  f.scan({QStringLiteral("K_Description")}, nullptr, [&](LocationRecord&& r) {
    scanned << r.Description;
    return scanned.size() < 2;
  });
  EXPECT_EQ(scanned.join(','), QStringLiteral("apple,Banana"));

  // A read of named fields gives their stored texts and numbers in the order
  // named, within the range, and refuses a field the table lacks.
  LocationRecord inB;
  inB.Category = QStringLiteral("b");
  QStringList fields;
  f.scanFields({QStringLiteral("K_CategoryLocation"), 1}, &inB,
               {QStringLiteral("Rating"), QStringLiteral("Description"), QStringLiteral("Keyword")},
               [&](const FieldRow& row) {
                 // The numbers passed to number() and text() are places in the list of names asked
                 // for, not columns of the table.
                 fields << QString::number(row.number(0)) + QLatin1Char(' ') +
                               QString::fromUtf8(row.text(1)) + QLatin1Char(' ') +
                               QString::fromUtf8(row.text(2));
                 return true;
               });
  EXPECT_EQ(fields, QStringList({QStringLiteral("5 apple http"), QStringLiteral("5 cherry ftp")}));
  EXPECT_THROW(f.scanFields({QStringLiteral("K_Location")}, nullptr, {QStringLiteral("Ratin")},
                            [](const FieldRow&) { return true; }),
               UnknownName);

  // A range limit on the first component, and paging forwards and backwards.
  LocationRecord limit;
  limit.Category = QStringLiteral("b");
  EXPECT_EQ(descriptions(f.readAll({QStringLiteral("K_Category"), 1}, &limit)).join(','),
            QStringLiteral("apple,cherry"));
  auto all = f.readAll({QStringLiteral("K_Rating")});
  // The starting record is not part of the page. The order is Banana, apple, cherry, Émile, so
  // going on from apple gives cherry and Émile, fewer than the 10 allowed.
  auto next = f.readPage({QStringLiteral("K_Rating")}, nullptr, all[1], false, 10);
  EXPECT_EQ(descriptions(next).join(','), QString::fromUtf8("cherry,Émile"));
  // Paging backwards hands over the nearest record first: from cherry, apple and then Banana.
  auto previous = f.readPage({QStringLiteral("K_Rating")}, nullptr, all[2], true, 10);
  EXPECT_EQ(descriptions(previous).join(','), QStringLiteral("apple,Banana"));
  LocationRecord at;
  at.Description = QStringLiteral("b");
  // No description equals "b", so the search settles on the next one in key order.
  EXPECT_EQ(f.locate(QStringLiteral("K_Description"), at)->Description, QStringLiteral("Banana"));
}

TEST_F(TableStoreTest, RenamingACategoryMovesItsLocationsAndFragments) {
  ASSERT_TRUE(addCategory(QStringLiteral("Old")));
  ASSERT_TRUE(addCategory(QStringLiteral("Other")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://1"), QStringLiteral("Old")));
  // Differs in case from the category's own spelling, yet must move with it.
  ASSERT_TRUE(addLocation(QStringLiteral("http://2"), QStringLiteral("old")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://3"), QStringLiteral("Other")));
  CategoryRelations rel(*storage, messages);
  ASSERT_EQ(rel.open(), kOpened);
  CatHTMLRecord h;
  h.Category = QStringLiteral("Old");
  h.TypeOfHTML = html::kBeforeCategory;
  h.HTMLtoAdd = QStringLiteral("  <hr>\t \n  ");  // a memo is kept as typed
  ASSERT_TRUE(rel.fragments().insert(h));

  CategoryRecord probe;
  probe.Category = QStringLiteral("Old");
  auto old = rel.categories().fetch(QStringLiteral("K_Category"), probe);
  ASSERT_TRUE(old);
  // Copying the record read keeps its position, so the update changes that record; the old copy
  // tells which name the dependent records still carry.
  CategoryRecord renamed = *old;
  renamed.Category = QStringLiteral("New");
  ASSERT_TRUE(rel.update(renamed, *old));

  LocationRecord limit;
  limit.Category = QStringLiteral("New");
  // Both locations moved, the one filed under "old" included; the next check finds none left under
  // the former name.
  EXPECT_EQ(rel.locations().readAll({QStringLiteral("K_Category"), 1}, &limit).size(), 2u);
  limit.Category = QStringLiteral("Old");
  EXPECT_TRUE(rel.locations().readAll({QStringLiteral("K_Category"), 1}, &limit).empty());
  const CatHTMLRecord moved = rel.fragments().readAll({QStringLiteral("KeyCategoryHTML")}).at(0);
  EXPECT_EQ(moved.Category, QStringLiteral("New"));
  EXPECT_EQ(moved.HTMLtoAdd, QStringLiteral("  <hr>\t \n  "));

  // Delete: the category goes with its fragments and locations, the others stay.
  ASSERT_TRUE(rel.remove(renamed));
  EXPECT_EQ(rel.categories().records(), 1);
  EXPECT_EQ(rel.fragments().records(), 0);
  auto left = rel.locations().readAll({QStringLiteral("K_Location")});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Location, QStringLiteral("http://3"));
}

TEST_F(TableStoreTest, RenameToATakenNameIsRefusedAndMovesNothing) {
  messages.expect(QStringLiteral("Duplicate Key Error"));
  ASSERT_TRUE(addCategory(QStringLiteral("One")));
  ASSERT_TRUE(addCategory(QStringLiteral("Two")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://1"), QStringLiteral("One")));
  CategoryRelations rel(*storage, messages);
  rel.open();
  CategoryRecord probe;
  probe.Category = QStringLiteral("One");
  auto one = *rel.categories().fetch(QStringLiteral("K_Category"), probe);
  CategoryRecord changed = one;
  // Differs from "Two" only in case, so it collides with the other category's key.
  changed.Category = QStringLiteral("TWO");
  EXPECT_FALSE(rel.update(changed, one));
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Duplicate Key Error"));
  // The location keeps its category: a refused rename must not leave dependent records moved to
  // the new name.
  EXPECT_EQ(rel.locations().readAll({QStringLiteral("K_Location")}).at(0).Category,
            QStringLiteral("One"));
}

TEST_F(TableStoreTest, DuplicateFragmentNamesItsKey) {
  messages.expect(QStringLiteral("Duplicate Key Error"));
  CatHTMLFile f(*storage, messages);
  f.open();
  // No category has been added, yet the first insert must succeed: this file on its own does not
  // ask for an existing category.
  CatHTMLRecord h;
  h.Category = QStringLiteral("News");
  h.TypeOfHTML = html::kAfterCategory;
  ASSERT_TRUE(f.insert(h));
  // Same type and, apart from case, same category: the key is the pair of both.
  h.Category = QStringLiteral("NEWS");
  EXPECT_FALSE(f.insert(h));
  EXPECT_EQ(messages.lastText(),
            QStringLiteral(
                "Adding this record creates a duplicate entry for the key: Category - Add HTML"));
}

TEST_F(TableStoreTest, HistoryOfOneTypeComesNewestFirst) {
  HistoryFile f(*storage, messages);
  f.open();
  struct Entry {
    const char* type;
    const char* file;
    int date, time;
  };
  for (const Entry& e :
       {Entry{"Import", "old.htm", 72000, 500}, Entry{"Import", "newest.htm", 72552, 900},
        Entry{"Export", "out.htm", 80000, 1}, Entry{"Import", "earlier.htm", 72552, 100}}) {
    HistoryRecord h{QString::fromLatin1(e.type), QString::fromLatin1(e.file), e.date, e.time};
    ASSERT_TRUE(f.insert(h));
  }
  HistoryRecord type;
  type.Type = QStringLiteral("Import");
  QStringList files;
  for (const auto& h : f.readAll({QStringLiteral("KeyType"), 1}, &type)) files << h.FieldContents;
  EXPECT_EQ(files.join(','), QStringLiteral("newest.htm,earlier.htm,old.htm"));
}

TEST_F(TableStoreTest, AnUpdateDoesNotOverwriteARecordChangedByAnotherProgram) {
  messages.expect(QStringLiteral("Record Was Not Updated"));
  ASSERT_TRUE(addCategory(QStringLiteral("News"), QStringLiteral("first")));
  CategoriesFile mine(*storage, messages);
  mine.open();
  auto asRead = mine.readAll({QStringLiteral("K_Category")}).at(0);

  // A second storage with its own connection to the same data plays the other program.
  auto otherStorage = makeStorage();
  CategoriesFile theirs(*otherStorage, messages);
  theirs.open();
  auto their = theirs.readAll({QStringLiteral("K_Category")}).at(0);
  their.Description = QStringLiteral("changed elsewhere");
  ASSERT_TRUE(theirs.update(their));

  CategoryRecord changed = asRead;
  changed.Description = QStringLiteral("mine");
  // The second argument is the record as first read. Its description was "first" and the table now
  // holds "changed elsewhere", so the update is refused instead of losing the other change.
  EXPECT_FALSE(mine.update(changed, &asRead));
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Record Was Not Updated"));
  EXPECT_EQ(mine.fetchPosition(asRead.position)->Description, QStringLiteral("changed elsewhere"));
}

TEST_F(TableStoreTest, BatchReachesTheFileTogether) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  LocationsFile f(*storage, messages);
  f.open();
  // A separate storage is needed here, since a connection sees its own uncommitted changes.
  auto other = makeStorage();
  LocationsFile reader(*other, messages);
  reader.open();
  ASSERT_TRUE(f.beginBatch());
  for (int i = 0; i < 3; ++i) {
    LocationRecord r;
    r.Location = QStringLiteral("http://%1").arg(i);
    r.Category = QStringLiteral("News");
    ASSERT_TRUE(f.tryInsert(r));
  }
  EXPECT_EQ(reader.records(), 0);  // a reader is not blocked and sees nothing yet
  ASSERT_TRUE(f.flushBatch());
  EXPECT_EQ(reader.records(), 3);
}

TEST_F(TableStoreTest, LargeBatchKeepsEveryKeyAndRefusesDuplicatesThroughout) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  // A failed ASSERT in here ends only the lambda. Descriptions count down while addresses count
  // up, and ratings repeat from 0 to 10, so the keys receive their entries in different orders.
  auto fillBatch = [&](LocationsFile& f, int from, int count) {
    for (int i = from; i < from + count; ++i) {
      LocationRecord r;
      r.Location = QStringLiteral("http://site%1.example").arg(i);
      r.Description = QStringLiteral("%1").arg(100000 - i);
      r.Category = QStringLiteral("News");
      r.Rating = i % 11;
      ASSERT_TRUE(f.tryInsert(r));
    }
  };
  {
    LocationsFile f(*storage, messages);
    f.open();
    ASSERT_TRUE(f.beginBatch());
    fillBatch(f, 0, 3000);
    // Matches the sixth record of the batch apart from case, so duplicates must be caught before
    // the batch is flushed.
    LocationRecord again;
    again.Location = QStringLiteral("HTTP://SITE5.EXAMPLE");
    again.Category = QStringLiteral("News");
    EXPECT_FALSE(f.tryInsert(again));
    ASSERT_TRUE(f.flushBatch());
    // A cancelled large batch leaves neither its records nor lost keys behind.
    ASSERT_TRUE(f.beginBatch());
    fillBatch(f, 3000, 2500);
    f.cancelBatch();
    EXPECT_EQ(f.records(), 3000);
  }
  storage = makeStorage();  // a new run checks the keys against the records
  LocationsFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  auto byRating = f.readAll({QStringLiteral("K_Rating")});
  ASSERT_EQ(byRating.size(), 3000u);
  // With 3000 records every rating from 0 to 10 occurs, and this key runs from high to low.
  EXPECT_EQ(byRating.front().Rating, 10);
  EXPECT_EQ(byRating.back().Rating, 0);
}

// A large batch into an empty table checks the addresses against its own records until a
// value it cannot compare by itself; each refusal is the key's, before and after that value.
TEST_F(TableStoreTest, LargeBatchIntoAnEmptyTableRefusesEveryAddressTheKeyWould) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  auto news = [](const QString& location) {
    LocationRecord r;
    r.Location = location;
    r.Category = QStringLiteral("News");
    return r;
  };
  // The order of the rows matters, because some are refused only on account of a row before them:
  // the fourth repeats the third, and the sixth repeats the fifth.
  const struct {
    const char* location;
    bool added;
  } cases[] = {
      {"HTTP://SITE7.EXAMPLE/", false},        // one added before the others were deferred
      {"http://site2400.example/   ", false},  // trailing blanks
      {"http://Site2400.Example/x", true},     // another address
      {"http://site2400.example/X  ", false},  // the one just added
      {"http://\u00c4rger.example/", true},    // beyond ASCII: the key takes over
      {"http://\u00e4RGER.example/", false},   // the same letters in another case
      {"http://SITE2401.example/", false},     // and refuses the batch's earlier ones
      {"http://site2500.example/", true},
  };
  {
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    ASSERT_TRUE(f.beginBatch());
    for (int i = 0; i < 2500; ++i) {
      LocationRecord r = news(QStringLiteral("http://site%1.example/").arg(i));
      ASSERT_TRUE(f.tryInsert(r));
    }
    for (const auto& c : cases) {
      LocationRecord r = news(QString::fromUtf8(c.location));
      EXPECT_EQ(f.tryInsert(r), c.added) << c.location;
    }
    // insert is used here because tryInsert would refuse without a message.
    LocationRecord shown = news(QStringLiteral("http://site9.example/"));  // names the key
    messages.expect(QStringLiteral("Duplicate Key Error"));
    EXPECT_FALSE(f.insert(shown));
    ASSERT_TRUE(f.flushBatch());
  }
  storage = makeStorage();  // a new run checks the keys against the records
  LocationsFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  // The 2500 addresses of the loop and the three cases marked true.
  EXPECT_EQ(f.records(), 2503);
  // A batch into a table that holds records asks the key from the start.
  ASSERT_TRUE(f.beginBatch());
  for (int i = 0; i < 2500; ++i) {
    LocationRecord r = news(QStringLiteral("http://other%1.example/").arg(i));
    ASSERT_TRUE(f.tryInsert(r));
  }
  // One address comes from the first loop and one from the cases, so the key must know both kinds
  // after the new start.
  for (const char* present : {"HTTP://SITE3.EXAMPLE/", "http://site2500.example/ "}) {
    LocationRecord r = news(QString::fromUtf8(present));
    EXPECT_FALSE(f.tryInsert(r)) << present;
  }
  ASSERT_TRUE(f.flushBatch());
  EXPECT_EQ(f.records(), 5003);
}

TEST_F(TableStoreTest, OpenCountKeepsTheTableOpenUntilTheLastClose) {
  CategoriesFile f(*storage, messages);
  EXPECT_EQ(f.open(), kOpened);
  EXPECT_EQ(f.open(), kOpened);
  // Two opens need two closes: the first only lowers the count from 2 to 1.
  f.close();
  EXPECT_TRUE(f.isOpen());
  f.close();
  EXPECT_FALSE(f.isOpen());
}

}  // namespace
