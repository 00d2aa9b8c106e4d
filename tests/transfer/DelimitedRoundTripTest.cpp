// The comma-delimited export read back by the document import into an empty
// database: the category, location, description, site info and rating come
// back, quotes and line breaks in them included.
#include <gtest/gtest.h>

#include "formats/ExportTypes.h"
#include "jobs/Job.h"
#include "transfer/ExportJob.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Exports a source database to a comma-delimited file, imports that file into the separate store
// of the import fixture and compares the two as joined text rows. SetUp fills the source with
// seven locations in five categories whose quotes, commas, line breaks, markup and non-ASCII text
// put the format under strain. The tests call exportSource, then importFile, then set rowsOf the
// target against rows taken from the source. The lists are compared in order, and the source is
// read along the K_Location key.
class DelimitedRoundTripTest : public ImportFixture {
 protected:
  void SetUp() override {
    source = std::make_unique<Storage>(StorageOptions{sourceFolder.path(), kTestPassphrase, 300});
    // The "!" joined on at each use makes it 30 characters, giving the name that the best-guess
    // test looks up in full.
    const QString long30 = QStringLiteral("Thirty characters of category");  // 29
    for (const QString& c :
         {QStringLiteral("News"), QStringLiteral("Tools & <Tips>"), QStringLiteral("Éditions"),
          long30 + QLatin1Char('!'), QStringLiteral("\"Quoted\", too")})
      addSourceCategory(c);
    add({QStringLiteral("http://a.example/page?x=1&y=2"), QStringLiteral("News"),
         QStringLiteral("Plain, with commas, and 'quotes'"), QStringLiteral("Some notes"), 7});
    // Empty description and site info next to a rating of 0: the fields between the commas must
    // come back empty, and none may slide into its neighbour's place.
    add({QStringLiteral("https://b.example/"), QStringLiteral("Tools & <Tips>"), {}, {}, 0});
    add({QStringLiteral("ftp://files.example/pub/"), long30 + QLatin1Char('!'),
         QStringLiteral("<b>bold</b> & more"), QStringLiteral("a,b,c"), 10});
    // An address without "//" after its scheme, and a rating far above the others, which must come
    // back as 99.
    add({QStringLiteral("mailto:someone@example.org"),
         QStringLiteral("News"),
         QStringLiteral("Write"),
         {},
         99});
    // The ✓, the Japanese and the emoji have no Latin-1 form, so they survive only if the file is
    // written and read in an encoding that can hold them.
    add({QStringLiteral("https://c.example/ünï"), QStringLiteral("Éditions"),
         QStringLiteral("Café — ✓ 日本"), QStringLiteral("Ça va? 🙂"), 3});
    // Quotes anywhere in a field, and a site info of several lines.
    add({QStringLiteral("https://q.example/\"x\""), QStringLiteral("\"Quoted\", too"),
         QStringLiteral("Title \"Do Not Call\" \""),
         QStringLiteral("\"line one\"\nline ,\"two\"\n\n3,"), 4});
    // A line well past the 512 characters of a text line.
    add({QStringLiteral("https://d.example/") + QString(200, QLatin1Char('p')),
         QStringLiteral("News"), QString(255, QLatin1Char('d')), QString(1000, QLatin1Char('s')),
         5});
  }

  // SetUp fills this by position, so the order of the members matters: swapping category and
  // description would still compile, as both are strings.
  struct Row {
    QString location, category, description, siteInfo;
    int rating = 0;
  };
  // A failed ASSERT leaves just this helper, not SetUp, which goes on with its next call. The
  // failure is still recorded against the test.
  void addSourceCategory(const QString& name) {
    CategoriesFile f(*source, messages);
    ASSERT_EQ(f.open(), kOpened);
    CategoryRecord c;
    c.Category = name;
    ASSERT_TRUE(f.insert(c)) << name.toStdString();
  }
  void add(const Row& row) {
    LocationsFile f(*source, messages);
    ASSERT_EQ(f.open(), kOpened);
    LocationRecord r;
    r.Location = row.location;
    r.Category = row.category;
    r.Description = row.description;
    r.SiteInfo = row.siteInfo;
    r.Rating = row.rating;
    // A value the file does not carry. The best-guess test finds the scheme in its place, which
    // shows that the keyword was set by the import.
    r.Keyword = QStringLiteral("kept at home");
    ASSERT_TRUE(f.insert(r)) << row.location.toStdString();
  }
  // The category stands third, at index 2, where the selected-category test replaces it. The
  // joining "|" occurs in none of the test values, so a row can be split again without loss.
  static QStringList rowsOf(const std::vector<LocationRecord>& records) {
    QStringList out;
    for (const auto& r : records)
      out << QStringList{r.Location, r.Description, r.Category, r.SiteInfo,
                         QString::number(r.Rating)}
                 .join(QLatin1Char('|'));
    return out;
  }
  QStringList sourceRows() {
    LocationsFile f(*source, messages);
    f.open();
    return rowsOf(f.readAll(KeyRange{QStringLiteral("K_Location")}));
  }
  // Exports the source as comma-delimited text and returns the file's name.
  QString exportSource(bool siteInfo, bool rating) {
    ExportSettings s;
    s.fileName = sourceFolder.filePath(QStringLiteral("links.txt"));
    s.type = kCommaDelimited;
    s.categories = QStringLiteral("All");
    s.order = QStringLiteral("Location");
    s.siteInfo = siteInfo;
    s.rating = rating;
    // A fixed date keeps the export independent of the day the test runs.
    ExportJob job(s, true, QDate(1999, 8, 19));
    job.attach(source.get(), &messages);
    NoProgress progress;
    const std::atomic_bool cancelled{false};
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void.
    EXPECT_TRUE(job.run(progress, cancelled).ok());
    job.attach(nullptr, nullptr);
    return s.fileName;
  }
  void clearTarget() {
    LocationsFile f(*storage, messages);
    f.open();
    // The rows are read out as a whole before the first is removed, so the removals do not disturb
    // the reading. The categories stay.
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")})) f.remove(r);
  }

  // Declared before the storage and so destroyed after it: the storage is gone before its folder
  // is deleted.
  QTemporaryDir sourceFolder;
  std::unique_ptr<Storage> source;
};

TEST_F(DelimitedRoundTripTest, BestGuessBringsBackEveryFieldAndItsCategories) {
  const QString file = exportSource(true, true);
  ASSERT_TRUE(importFile(file, DocumentType::Delimited, CategoryMethod::BestGuess).ok());
  EXPECT_EQ(added, 7);
  EXPECT_EQ(rowsOf(locations()), sourceRows());
  for (const char* c :
       {"News", "Tools & <Tips>", "Éditions", "Thirty characters of category!", "\"Quoted\", too"})
    EXPECT_TRUE(category(QString::fromUtf8(c))) << c;
  // What the format does not carry is the import's own: keyword by scheme, the file read.
  for (const auto& r : locations()) {
    SCOPED_TRACE(r.Location.toStdString());
    EXPECT_EQ(r.OriginalFilename, file);
    EXPECT_EQ(r.Keyword, r.Location.startsWith(QLatin1String("mailto:"))
                             ? QStringLiteral("mailto:")
                             : r.Location.section(QLatin1Char(':'), 0, 0));
  }
}

TEST_F(DelimitedRoundTripTest, SelectedCategoryFilesEverythingUnderItAndKeepsTheRest) {
  ASSERT_TRUE(addCategory(QStringLiteral("Imported")));
  ASSERT_TRUE(importFile(exportSource(true, true), DocumentType::Delimited,
                         CategoryMethod::Selected, QStringLiteral("Imported"))
                  .ok());
  QStringList expected = sourceRows();
  for (QString& row : expected) {
    QStringList f = row.split(QLatin1Char('|'));
    f[2] = QStringLiteral("Imported");
    row = f.join(QLatin1Char('|'));
  }
  EXPECT_EQ(rowsOf(locations()), expected);
}

// The other pairs of the export's flags: what is left out comes back empty or 0.
TEST_F(DelimitedRoundTripTest, EachPairOfFlagsCarriesWhatItWrites) {
  // The pair with both flags set is the one the first test exports.
  const std::pair<bool, bool> cases[] = {{true, false}, {false, true}, {false, false}};
  for (const auto& [siteInfo, rating] : cases) {
    SCOPED_TRACE(std::to_string(siteInfo) + std::to_string(rating));
    // Without this the addresses of the pair before would still be stored, and the import would
    // not add them again with the new values.
    clearTarget();
    ASSERT_TRUE(importFile(exportSource(siteInfo, rating), DocumentType::Delimited).ok());
    LocationsFile f(*source, messages);
    f.open();
    // The expected rows are the source's own with the fields blanked that this pair leaves out.
    auto expected = f.readAll(KeyRange{QStringLiteral("K_Location")});
    for (auto& r : expected) {
      if (!siteInfo) r.SiteInfo.clear();
      if (!rating) r.Rating = 0;
    }
    EXPECT_EQ(rowsOf(locations()), rowsOf(expected));
  }
}

}  // namespace
