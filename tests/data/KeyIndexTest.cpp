// The keys' indexes: which orders need no tie-break, the fields the category
// and location key carries so that a read of them is answered from the index
// alone, and an index made by an earlier build without them made again once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/FileManager.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Lets the test see the text of a read in key order.
struct ReadText : LocationsFile {
  using LocationsFile::LocationsFile;
  QString of(const KeyRange& range, const QStringList& fields) {
    return selectSql(range, false, false, -1, columnList(fields));
  }
};

class KeyIndexTest : public StoreFixture {
 protected:
  // One column of every row a statement gives, as texts.
  QStringList column(const QString& sql, int column) {
    sqlite3_stmt* st = nullptr;
    const QByteArray q = sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(storage->handle(), q.constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(storage->handle());
    QStringList values;
    while (sqlite3_step(st) == SQLITE_ROW)
      values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
    sqlite3_finalize(st);
    return values;
  }
  // The engine's plan for a statement, its steps joined by "; ".
  QString plan(const QString& sql) {
    return column(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3).join(QStringLiteral("; "));
  }
  QString pragma(const QString& name) {
    return QStringLiteral("PRAGMA %1.%2").arg(storage->schemaOf(LocationRecord::table()), name);
  }
  qsizetype indexColumns() {
    return column(pragma(QStringLiteral("index_info(Locations_K_CategoryLocation)")), 0).size();
  }
  QString schemaVersion() { return column(pragma(QStringLiteral("schema_version")), 0).value(0); }
  void exec(const QString& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(storage->handle(), sql.toUtf8().constData(), nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
  }
  QStringList exportOrder() {
    LocationsFile f(*storage, messages);
    EXPECT_EQ(f.open(), kOpened);
    QStringList rows;
    f.scanFields(
        {QStringLiteral("K_CategoryLocation")}, nullptr,
        {QStringLiteral("Category"), QStringLiteral("Location"), QStringLiteral("Description")},
        [&](const FieldRow& r) {
          rows << QString::fromUtf8(r.text(0)) + ' ' + QString::fromUtf8(r.text(1)) + ' ' +
                      QString::fromUtf8(r.text(2));
          return true;
        });
    return rows;
  }
  const QStringList kFiveFields{QStringLiteral("Location"), QStringLiteral("Description"),
                                QStringLiteral("Category"), QStringLiteral("SiteInfo"),
                                QStringLiteral("Rating")};
};

TEST_F(KeyIndexTest, OrdersHoldingAUniqueKeyNeedNoTieBreak) {
  const TableDesc& t = LocationRecord::table();
  const std::vector<std::pair<const char*, bool>> cases{
      {"K_Location", true}, {"K_CategoryLocation", true}, {"K_Rating", true},
      {"K_Keyword", true},  {"K_Description", false},     {"K_Category", false}};
  for (const auto& [key, total] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(t.isTotalOrder(t.key(QString::fromLatin1(key))), total);
  }
  // A case-blind key is not made total by a unique key that tells letter case apart.
  TableDesc caseAware = t;
  for (KeyDesc& k : caseAware.keys)
    if (k.name == QStringLiteral("K_Location")) k.caseBlind = false;
  EXPECT_FALSE(caseAware.isTotalOrder(caseAware.key(QStringLiteral("K_CategoryLocation"))));
}

TEST_F(KeyIndexTest, TheExportedFieldsInCategoryOrderAreReadFromTheKeyAlone) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ReadText read(*storage, messages);
  ASSERT_EQ(read.open(), kOpened);
  for (const int components : {0, 1}) {
    SCOPED_TRACE(components);
    const QString p =
        plan(read.of({QStringLiteral("K_CategoryLocation"), components}, kFiveFields));
    EXPECT_TRUE(p.contains(QStringLiteral("COVERING INDEX Locations_K_CategoryLocation")))
        << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << p.toStdString();
  }
  // Orders with ties keep their tie-break and are sorted by their own key.
  const QString p = plan(read.of({QStringLiteral("K_Category")}, kFiveFields));
  EXPECT_TRUE(p.contains(QStringLiteral("Locations_K_Category"))) << p.toStdString();
  EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << p.toStdString();
}

TEST_F(KeyIndexTest, AKeyMadeWithoutItsCarriedFieldsIsMadeAgainOnce) {
  ASSERT_TRUE(addCategory(QStringLiteral("b")));
  ASSERT_TRUE(addCategory(QStringLiteral("A")));
  ASSERT_TRUE(addLocation(QStringLiteral("https://2.example/"), QStringLiteral("b"),
                          QStringLiteral("two")));
  ASSERT_TRUE(addLocation(QStringLiteral("https://1.example/"), QStringLiteral("b"),
                          QStringLiteral("one")));
  ASSERT_TRUE(addLocation(QStringLiteral("https://3.example/"), QStringLiteral("A"),
                          QStringLiteral("three")));
  const QStringList before = exportOrder();
  ASSERT_EQ(before, QStringList({QStringLiteral("A https://3.example/ three"),
                                 QStringLiteral("b https://1.example/ one"),
                                 QStringLiteral("b https://2.example/ two")}));
  EXPECT_EQ(indexColumns(), 5);

  // The key as an earlier build made it: its two components only.
  const QString schema = storage->schemaOf(LocationRecord::table());
  exec(QStringLiteral("DROP INDEX %1.Locations_K_CategoryLocation").arg(schema));
  exec(QStringLiteral("CREATE INDEX %1.Locations_K_CategoryLocation ON Locations(Category "
                      "COLLATE BVNOCASE, Location COLLATE BVNOCASE)")
           .arg(schema));
  storage = makeStorage();
  EXPECT_EQ(exportOrder(), before);
  EXPECT_EQ(indexColumns(), 5);

  // Made once: a later open changes nothing in the file's structure.
  const QString version = schemaVersion();
  storage = makeStorage();
  EXPECT_EQ(exportOrder(), before);
  EXPECT_EQ(schemaVersion(), version);
}

}  // namespace
