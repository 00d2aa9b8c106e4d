// The export settings in BRENVOLT.INI, the file name's extension rule and the
// History rule of the previously exported files.
#include <gtest/gtest.h>

#include "fakes/ExportFixture.h"
#include "platform/IniFile.h"
#include "transfer/ExportSettings.h"
#include "transfer/FileHistory.h"

using namespace bv;
using namespace bv::test;

namespace {

// Checks what an export remembers and derives from one run to the next: the extension given to a
// typed file name, the reading of yes-or-no and body values, the settings in the INI file and the
// trimming of the file history. The first two tests put tables of cases through plain functions,
// while the others use the fixture's folder for an INI file or its storage for the history. The
// settings are saved and then read through a second object opened on the same path, so the
// comparison covers the file itself.
TEST(ExportFileName, ANameWithoutADotGetsTheTypesExtensionInLowerCase) {
  struct Case {
    QString typed, type, name;
  };
  // A name that has a dot comes back untouched, capitals included, even where the type would ask
  // for another extension. An empty type gives ".txt". In the last case the dot in "web.site" does
  // not count, so LINKS still becomes "links.htm".
  for (const Case& c : std::vector<Case>{
           {QStringLiteral("LINKS"), QStringLiteral("HTML - Table"), QStringLiteral("links.htm")},
           {QStringLiteral("LINKS"), QStringLiteral("ASCII"), QStringLiteral("links.txt")},
           {QStringLiteral("LINKS"), QStringLiteral("Comma-Delimited"),
            QStringLiteral("links.txt")},
           {QStringLiteral("LINKS"), QString(), QStringLiteral("links.txt")},
           {QStringLiteral("My.Links.HTM"), QStringLiteral("ASCII"),
            QStringLiteral("My.Links.HTM")},
           // Folders are kept as written, and only the file's own name counts.
           {QStringLiteral("/home/Me/web.site/LINKS"), QStringLiteral("HTML - Frame"),
            QStringLiteral("/home/Me/web.site/links.htm")},
       })
    EXPECT_EQ(exportFileNameFor(c.typed, c.type), c.name) << c.typed.toStdString();
}

// The yes-or-no values of POSITION.INI ("Maximize=No") and BRENVOLT.INI ("SiteInfo=1") read
// alike; what is neither keeps the value held.
TEST(IniFlag, YesAndNoInWordsOrNumbers) {
  struct Case {
    const char* text;
    // The first is the value already held, returned when the text is neither yes nor no, and the
    // second is the result expected.
    bool otherwise, flag;
  };
  // Where the text is understood, the value held is the opposite of the one expected, so falling
  // back on it would fail the case. The empty text is tried with both values, since it must return
  // whichever was held.
  for (const Case& c : {Case{"Yes", false, true}, Case{" yes ", false, true},
                        Case{"TRUE", false, true}, Case{"1", false, true}, Case{"2", false, true},
                        Case{"No", true, false}, Case{"false", true, false}, Case{"0", true, false},
                        Case{"", true, true}, Case{"", false, false}, Case{"maybe", true, true}})
    EXPECT_EQ(iniFlag(QString::fromLatin1(c.text), c.otherwise), c.flag) << c.text;
}

class ExportSettingsIniTest : public ExportFixture {};

TEST_F(ExportSettingsIniTest, TheBodyFlagIsOneMinusBodyInFrame) {
  auto ini = openIniFile(path(QStringLiteral("BRENVOLT.INI")));
  EXPECT_EQ(bodyFlagOf(*ini), 1);  // no key: the category pages carry a body tag
  // The flag is 1 minus the number, with blanks around it ignored: 1 gives 0, 0 gives 1, and 2
  // gives -1, so the result is not held to 0 and 1.
  for (const auto& [value, flag] : {std::pair{"1", 0}, std::pair{" 0 ", 1}, std::pair{"2", -1}}) {
    ini->setValue(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"),
                  QString::fromLatin1(value));
    EXPECT_EQ(bodyFlagOf(*ini), flag) << value;
  }
}

TEST_F(ExportSettingsIniTest, TheSevenKeysGoBackAndForth) {
  auto ini = openIniFile(path(QStringLiteral("BRENVOLT.INI")));
  ExportSettings first;
  // The INI file has no Export section yet, so these are the defaults: the order has one, the type
  // stays empty.
  readExportSettings(*ini, first);
  EXPECT_EQ(first.type, QString());  // no type of its own on the first use
  EXPECT_EQ(first.order, QStringLiteral("Location"));

  // Filled by position. The two flags at the end differ, so exchanging them on the way would be
  // noticed.
  ExportSettings s{QStringLiteral("/tmp/links.htm"),
                   QStringLiteral("HTML - Frame"),
                   QStringLiteral("Selected"),
                   QStringLiteral("News"),
                   QStringLiteral("Description"),
                   true,
                   false};
  writeExportSettings(*ini, s);
  // Flags are stored as digits, and the key of the rating flag is "Ratings", in the plural.
  EXPECT_EQ(ini->value(QStringLiteral("Export"), QStringLiteral("SiteInfo")), QStringLiteral("1"));
  EXPECT_EQ(ini->value(QStringLiteral("Export"), QStringLiteral("Ratings")), QStringLiteral("0"));
  ASSERT_TRUE(ini->save());
  ExportSettings back;
  readExportSettings(*openIniFile(path(QStringLiteral("BRENVOLT.INI"))), back);
  EXPECT_EQ(back.fileName, s.fileName);
  EXPECT_EQ(back.type, s.type);
  EXPECT_EQ(back.categories, s.categories);
  EXPECT_EQ(back.category, s.category);
  EXPECT_EQ(back.order, s.order);
  EXPECT_TRUE(back.siteInfo);
  EXPECT_FALSE(back.rating);
}

TEST_F(ExportSettingsIniTest, MoreThanNineHistoryRecordsLoseTheOldestExport) {
  HistoryFile history(*storage, messages);
  ASSERT_EQ(history.open(), kOpened);
  auto add = [&](const QString& type, const QString& name, int day) {
    HistoryRecord r{type, name, day, 100};
    ASSERT_TRUE(history.insert(r));
  };
  for (int i = 0; i < 9; ++i)
    add(QStringLiteral("Import"), QStringLiteral("in%1.htm").arg(i), 70000 + i);
  add(QStringLiteral("Export"), QStringLiteral("old.htm"), 70000);
  add(QStringLiteral("Export"), QStringLiteral("newer.htm"), 70005);
  // Eleven records are held at this point, nine imports and two exports. The addition drops
  // old.htm of day 70000, while in0.htm, an import of the same day, stays.
  addToFileHistory(history, kExportHistoryType, QStringLiteral("new.htm"), 70010, 200);
  QStringList exports;
  for (const auto& r : history.readAll(KeyRange{QStringLiteral("KeyType")}))
    if (r.Type == QLatin1String("Export")) exports << r.FieldContents;
  // The key returns the newest export first, day 70010 before 70005.
  EXPECT_EQ(exports, QStringList({QStringLiteral("new.htm"), QStringLiteral("newer.htm")}));

  // With only "Import" records among many, nothing goes.
  HistoryFile only(*storage, messages);
  ASSERT_EQ(only.open(), kOpened);
  // Taking out both exports leaves the nine imports. The two added next make eleven, again more
  // than nine but with no export to drop.
  for (const auto& r : only.readAll(KeyRange{QStringLiteral("KeyType")}))
    if (r.Type == QLatin1String("Export")) {
      ASSERT_TRUE(only.remove(r));
    }
  add(QStringLiteral("Import"), QStringLiteral("in9.htm"), 70009);
  add(QStringLiteral("Import"), QStringLiteral("in10.htm"), 70010);
  addToFileHistory(history, kExportHistoryType, QStringLiteral("again.htm"), 70011, 200);
  // Eleven imports and the new export. The count comes from the first object, although the
  // removals went through the second, as both work on the same storage.
  EXPECT_EQ(history.records(), 12);
}

}  // namespace
