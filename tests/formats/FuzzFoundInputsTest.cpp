// Inputs the fuzz targets found (tests/samples/fuzz/), each read again by its reader, and the
// shapes of file behind them made here at full size: every one is read to an answer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "formats/BrowserBookmarks.h"
#include "formats/JsonLinesReader.h"

using namespace bv;

namespace {

QString sample(const char* name) {
  return QStringLiteral(BRENVOLT_TEST_DATA "/fuzz/") + QLatin1String(name);
}

QStringList shown(const BookmarksRead& read) {
  QStringList out;
  for (const auto& b : read.bookmarks) out << (b.folders + QStringList{b.title}).join('/');
  return out;
}

}  // namespace

// A folder that holds itself (two rows of one id): read once, not entered again.
TEST(FuzzFoundInputs, FirefoxFoldersThatHoldEachOtherAreEnteredOnce) {
  const BookmarksRead read = readFirefoxBookmarks(sample("firefox_places-loop.sqlite"));
  ASSERT_TRUE(read.ok()) << read.errorText.toStdString();
  EXPECT_EQ(shown(read), QStringList{"Loop/A"});
}

// 100,000 folders each inside the one before, a bookmark in the deepest.
TEST(FuzzFoundInputs, FirefoxFoldersNestedDeepAreReadWithoutRunningOutOfStack) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("places.sqlite"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"sql(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,
  position INTEGER, title LONGVARCHAR, guid TEXT);
INSERT INTO moz_places VALUES (1, 'https://deep.example/', NULL);
INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 'root________'),
  (2, 2, NULL, 1, 0, 'menu', 'menu________');
WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 100002)
  INSERT INTO moz_bookmarks SELECT i, 2, NULL, i - 1, 0, 'f', 'g' || i FROM n;
INSERT INTO moz_bookmarks VALUES (100003, 1, 1, 100002, 0, 'Deep', 'deep');
)sql",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  const BookmarksRead read = readFirefoxBookmarks(QFile::decodeName(path));
  ASSERT_TRUE(read.ok()) << read.errorText.toStdString();
  ASSERT_EQ(read.bookmarks.size(), 1u);
  EXPECT_EQ(read.bookmarks[0].folders.size(), 100000);
  EXPECT_EQ(read.bookmarks[0].url, "https://deep.example/");
}

namespace {

class CountedRecords final : public JsonLinesEvents {
 public:
  void category(CategoryRecord) override {}
  void fragment(CatHTMLRecord) override {}
  void location(LocationRecord record) override { locations << record.Location; }
  void passedOver(qint64 lineNumber, const QString& reason) override {
    passed << QStringLiteral("%1: %2").arg(lineNumber).arg(reason);
  }
  QStringList locations, passed;
};

}  // namespace

// Numbers no field can hold (6e46, -1e300, a fraction): each line is passed over with its
// reason, the number never made an integer; the sound line after them is read.
TEST(FuzzFoundInputs, JsonLinesNumbersOutOfRangeArePassedOver) {
  QFile file(sample("jsonl_reader-numbers-out-of-range.jsonl"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  CountedRecords records;
  EXPECT_TRUE(readJsonLines(file, records).complete);
  EXPECT_EQ(records.locations, QStringList{"https://d.example/"});
  ASSERT_EQ(records.passed.size(), 3) << records.passed.join('\n').toStdString();
  for (const QString& p : records.passed)
    EXPECT_TRUE(p.contains("is not a whole number")) << p.toStdString();
}
