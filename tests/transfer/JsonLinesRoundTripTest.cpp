// A database moved in one JSON Lines file: exported with every field filled and imported into
// an empty folder, every table compares equal field by field; the passwords travel only when
// asked for, and a line the import cannot take is passed over, named, without losing the rest.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "formats/ExportTypes.h"
#include "transfer/ExportJob.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Two databases take part: a source that SetUp fills in its own temporary folder, and the
// fixture's storage, which the import fills. exportSource writes the source to all.jsonl,
// importFile reads that file back, and expectSameTable then compares the two sides one table at a
// time. For that, everyRecord reads a whole table in the order of the named key and clears
// position, so records are equal when their other fields are, wherever they lie. The last test
// needs no export: it feeds hand-written lines straight to the import.
template <class R>
std::vector<R> everyRecord(Storage& storage, MessageService& messages, const QString& key) {
  FileManager<R> f(storage, messages);
  EXPECT_EQ(f.open(), kOpened);
  std::vector<R> out = f.readAll(KeyRange{key});
  for (R& r : out) r.position = 0;
  return out;
}

class JsonLinesRoundTripTest : public ImportFixture {
 protected:
  // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs
  // against a half-filled source.
  void SetUp() override {
    source = std::make_unique<Storage>(StorageOptions{sourceFolder.path(), kTestPassphrase, 300});
    CategoriesFile categories(*source, messages);
    ASSERT_EQ(categories.open(), kOpened);
    // A category name of the field's whole width: an import's own categories stop at 30.
    const QString wide = QString(50, QLatin1Char('w'));
    // Only the first three categories get locations below. The other two can reach the target only
    // through category lines of their own.
    for (const QString& name : {QStringLiteral("News"), wide, QStringLiteral("Ünïcode ✓"),
                                kBeforeAll, QStringLiteral("Empty")}) {
      CategoryRecord c;
      c.Category = name;
      // The line break, quotes, tab and backslash all need escaping in JSON. A raw line break
      // would also split one record over two lines of the file.
      c.Description = QStringLiteral("About %1:\nline two, \"quoted\"\t\\").arg(name);
      ASSERT_TRUE(categories.insert(c));
    }
    CatHTMLFile fragments(*source, messages);
    ASSERT_EQ(fragments.open(), kOpened);
    // Two fragments belong to News and one to kBeforeAll, which is why the export of News alone
    // must bring exactly two.
    for (const auto& [category, type] : {std::pair{QStringLiteral("News"), html::kBeforeCategory},
                                         std::pair{QStringLiteral("News"), html::kAfterCategory},
                                         std::pair{kBeforeAll, html::kReplaceTitle}}) {
      CatHTMLRecord h;
      h.Category = category;
      h.TypeOfHTML = type;
      // The trailing line break and spaces would be lost if either side trimmed the text.
      h.HTMLtoAdd = QStringLiteral("<p class=\"x\">%1 &amp; %2</p>\n  ").arg(category, type);
      ASSERT_TRUE(fragments.insert(h));
    }
    LocationsFile locations(*source, messages);
    ASSERT_EQ(locations.open(), kOpened);
    int n = 0;
    for (const QString& category : {QStringLiteral("News"), wide, QStringLiteral("Ünïcode ✓")}) {
      ++n;
      LocationRecord r;
      r.Location = QStringLiteral("https://site%1.example/path?q=\"x\"&y=ü").arg(n);
      // The emoji lies outside the basic plane and takes two UTF-16 units, so this also covers
      // surrogate pairs.
      r.Description = QStringLiteral("Site %1 — 日本 🙂").arg(n);
      r.Category = category;
      r.Rating = n * 3;
      r.Keyword = QStringLiteral("kw%1").arg(n);
      // The two dates start from different bases, 80001 and 80101 for the first record, so a
      // mix-up of the fields would show.
      r.LastVisit = 80000 + n;
      r.LastValidated = 80100 + n;
      // For n = 1, 2, 3 this gives 1, 2, 0. A value of 3 is one the import passes over, as the
      // last test shows.
      r.Validated = n % 3;
      r.MovedTo = QStringLiteral("https://moved%1.example/").arg(n);
      r.Comments = QStringLiteral("Comment %1\r\nsecond line").arg(n);
      r.UserName = QStringLiteral("user%1").arg(n);
      // The stored text for n = 1 is p"ss\1, so both the quote and the backslash must be escaped
      // in the file.
      r.Password = QStringLiteral("p\"ss\\%1").arg(n);
      r.Custom1 = QStringLiteral("one %1").arg(n);
      r.Custom2 = QStringLiteral("two %1").arg(n);
      r.Custom3 = QStringLiteral("three %1").arg(n);
      r.OriginalFilename = QStringLiteral("/home/u/bookmarks %1.htm").arg(n);
      // The lengths are 999, 998 and 997, so a text cut short on the way would differ.
      r.SiteInfo = QString(1000 - n, QLatin1Char('s'));
      ASSERT_TRUE(locations.insert(r));
    }
  }

  // An empty category exports everything. Each call writes to the same path, so a test that
  // exports twice gets the second result under the first one's name.
  QString exportSource(bool passwords, const QString& category = {}) {
    ExportSettings s;
    s.fileName = sourceFolder.filePath(QStringLiteral("all.jsonl"));
    s.type = kJsonLines;
    s.categories = category.isEmpty() ? QStringLiteral("All") : QStringLiteral("Selected");
    s.category = category;
    s.order = QStringLiteral("Location");
    s.passwords = passwords;
    ExportJob job(s, true, QDate(1999, 8, 19));
    // The job gets plain pointers while source keeps ownership, and they are taken back after the
    // run.
    job.attach(source.get(), &messages);
    NoProgress progress;
    const std::atomic_bool cancelled{false};
    EXPECT_TRUE(job.run(progress, cancelled).ok());
    job.attach(nullptr, nullptr);
    return s.fileName;
  }

  // Both sides are read through the same key, so the order of insertion does not matter. The label
  // tells which table differed.
  template <class R>
  void expectSameTable(const QString& key) {
    EXPECT_EQ(everyRecord<R>(*storage, messages, key), everyRecord<R>(*source, messages, key))
        << R::table().label.toStdString();
  }

  // Declared before source so that it is destroyed after it: the Storage is gone before its folder
  // is deleted.
  QTemporaryDir sourceFolder;
  std::unique_ptr<Storage> source;
};

TEST_F(JsonLinesRoundTripTest, AnEmptyFolderGetsEveryTableBackFieldByField) {
  const QString file = exportSource(true);
  // The type is worked out from the .jsonl name here, so that recognition is tested along with the
  // import.
  const JobResult r = importFile(file, documentTypeOfFileName(file));
  ASSERT_TRUE(r.ok()) << r.text.toStdString();
  // Only locations count as URLs; the five categories and three fragments in the file are not in
  // the number.
  EXPECT_EQ(r.text, QStringLiteral("3 URL(s) imported."));
  expectSameTable<CategoryRecord>(QStringLiteral("K_Category"));
  expectSameTable<CatHTMLRecord>(QStringLiteral("KeyCategoryHTML"));
  expectSameTable<LocationRecord>(QStringLiteral("K_Location"));
  // A second import adds nothing and changes nothing.
  ASSERT_TRUE(importFile(file, DocumentType::JsonLines).ok());
  // added belongs to the latest import and is not a running sum, or it would still hold the first
  // three.
  EXPECT_EQ(added, 0);
  expectSameTable<CategoryRecord>(QStringLiteral("K_Category"));
}

TEST_F(JsonLinesRoundTripTest, PasswordsTravelOnlyWhenAsked) {
  // A file with the passwords is its owner's alone; without them it is an ordinary export.
  const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther;
  EXPECT_EQ(QFile::permissions(exportSource(true)) & others, QFile::Permissions());
  QFile::remove(sourceFolder.filePath(QStringLiteral("all.jsonl")));
  QFile f(exportSource(false));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // The search is for the escaped form p\"ss, as the password would stand in the JSON text.
  EXPECT_FALSE(text.contains("p\\\"ss")) << text.constData();
  // The key itself must be absent, not merely present with an empty value.
  EXPECT_FALSE(text.contains("\"Password\""));
  ASSERT_TRUE(importFile(f.fileName(), DocumentType::JsonLines).ok());
  for (const auto& r : locations()) EXPECT_EQ(r.Password, QString()) << r.Location.toStdString();
  // This also guards the loop above, which would pass without checking anything if no location had
  // come in.
  EXPECT_EQ(added, 3);
}

TEST_F(JsonLinesRoundTripTest, ASelectedCategoryTakesOnlyItsOwnRecords) {
  // The category is given as "news" but stored as "News": the selection ignores case, and the
  // stored spelling is what travels.
  ASSERT_TRUE(importFile(exportSource(true, QStringLiteral("news")), DocumentType::JsonLines).ok());
  EXPECT_EQ(categoryNames(), QStringList{QStringLiteral("News")});
  EXPECT_EQ(
      everyRecord<CatHTMLRecord>(*storage, messages, QStringLiteral("KeyCategoryHTML")).size(), 2u);
  ASSERT_EQ(locations().size(), 1u);
  EXPECT_EQ(locations()[0].Category, QStringLiteral("News"));
}

// Lines the import cannot take are passed over and counted, the first one named; the good lines
// around them, a `list --json` line without "table" among them, still come in.
TEST_F(JsonLinesRoundTripTest, LinesThatDoNotFitArePassedOverAndNamed) {
  const QByteArray file =
      QByteArray(
          "{\"table\":\"Categories\",\"Category\":\"Kept\",\"Description\":\"d\",\"Flag\":0}\n"
          "\n"
          "{\"Location\":\"https://a.example/\",\"Category\":\"Kept\",\"Rating\":\"7\"}\n"
          "not json at all\n"
          "[1,2]\n"
          "{\"table\":\"Nowhere\"}\n"
          "{\"Location\":\"https://b.example/\",\"Rating\":100}\n"
          "{\"Location\":\"https://c.example/\",\"Validated\":1.5}\n"
          "{\"Location\":\"https://g.example/\",\"Validated\":3}\n") +
      "{\"Location\":\"https://d.example/" + QByteArray(300, 'x') + "\"}\n" +
      "{\"Location\":\"https://e.example/\",\"Category\":\"Kept\",\"Rating\":7,"
      "\"Description\":\"fine\"}\r\n"
      "{\"Location\":\"https://f.example/\"}";
  const JobResult r = import(file, DocumentType::JsonLines);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.text, QStringLiteral("2 URL(s) imported. 8 line(s) passed over (line 3: Rating is "
                                   "not a whole number from 0 to 99)."));
  // The second row shows the defaults: a line without a category goes to New, and one without a
  // rating gets 0.
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("https://e.example/|fine|Kept||7|"),
                                 QStringLiteral("https://f.example/||New||0|")}));
  EXPECT_EQ(category(QStringLiteral("Kept"))->Description, QStringLiteral("d"));
}

}  // namespace
