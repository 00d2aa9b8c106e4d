// The two text formats: fixed columns for ASCII, quoted clipped fields for
// comma-delimited (a quote inside doubled); an export with nothing to write is an empty file.
#include <gtest/gtest.h>

#include "fakes/ExportFixture.h"
#include "formats/ExportTypes.h"

using namespace bv;
using namespace bv::test;

namespace {

// Exports a small database as text and checks the lines that come out. SetUp stores two locations
// in News that complement each other: the first has site info but no description and a rating of
// 0, the second has a description with quotes and a comma, a rating of 10 and no site info.
// exported() writes links.txt with the wanted flags and returns its lines. Comma-delimited output
// is compared as whole lines, fixed-column output by length and by offset.
class TextExportTest : public ExportFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(addCategory(QStringLiteral("News")));
    location(QStringLiteral("https://a.example/"), QStringLiteral("News"), {}, 0,
             QStringLiteral("notes"));
    location(QStringLiteral("https://b.example/"), QStringLiteral("News"),
             QStringLiteral("Say \"hi\", ok"), 10, {});
  }
  QStringList exported(const QString& type, bool siteInfo, bool rating, const QString& order = {}) {
    ExportSettings s = settings(type, QStringLiteral("links.txt"));
    s.siteInfo = siteInfo;
    s.rating = rating;
    // Without an order the one from settings() stands, and the tests rely on it to put a.example
    // before b.example.
    if (!order.isEmpty()) s.order = order;
    EXPECT_TRUE(exportWith(s).ok());
    return lines(QStringLiteral("links.txt"));
  }
};

TEST_F(TextExportTest, CommaDelimitedLinesForEachPairOfFlags) {
  struct Case {
    bool siteInfo, rating;
    QStringList lines;
  };
  // The fields are category, location and description, then site info and rating if their flags
  // are set. The rating is the one field without quotes. The comma in the second description stays
  // inside its quotes and splits nothing.
  const std::vector<Case> cases{
      {true,
       true,
       {QStringLiteral(R"("News","https://a.example/","","notes",0)"),
        QStringLiteral(R"("News","https://b.example/","Say ""hi"", ok","",10)")}},
      {true,
       false,
       {QStringLiteral(R"("News","https://a.example/","","notes")"),
        QStringLiteral(R"("News","https://b.example/","Say ""hi"", ok","")")}},
      {false,
       true,
       {QStringLiteral(R"("News","https://a.example/","",0)"),
        QStringLiteral(R"("News","https://b.example/","Say ""hi"", ok",10)")}},
      {false,
       false,
       {QStringLiteral(R"("News","https://a.example/","")"),
        QStringLiteral(R"("News","https://b.example/","Say ""hi"", ok")")}},
  };
  for (const Case& c : cases) {
    // A failure is labelled with the two flags as digits, for example 10 for site info without
    // rating.
    SCOPED_TRACE(std::to_string(c.siteInfo) + std::to_string(c.rating));
    EXPECT_EQ(exported(kCommaDelimited, c.siteInfo, c.rating), c.lines);
  }
  // Description order puts the empty description first, then "Say …".
  EXPECT_EQ(exported(kCommaDelimited, false, false, QStringLiteral("Description")).value(0),
            QStringLiteral(R"("News","https://a.example/","")"));
}

TEST_F(TextExportTest, AsciiKeepsEveryFieldAtItsFullWidth) {
  const QStringList both = exported(kAscii, true, true);
  ASSERT_EQ(both.size(), 2);
  // 50 + 255 + 255 + 1000 for the padded fields, four separating spaces and one digit of rating
  // make 1565.
  EXPECT_EQ(both[0].size(), 1565);
  EXPECT_EQ(both[1].size(), 1566);  // a two-digit rating
  const QString& l = both[0];
  EXPECT_EQ(l.left(5), QStringLiteral("News "));
  // Offsets count from 0: the location starts at 50 + 1 = 51, the description at 51 + 255 + 1 =
  // 307 and the site info at 307 + 255 + 1 = 563.
  EXPECT_EQ(l.mid(51, 19), QStringLiteral("https://a.example/ "));  // column 52
  EXPECT_EQ(l.mid(307, 1), QStringLiteral(" "));                    // an empty description at 308
  EXPECT_EQ(l.mid(563, 5), QStringLiteral("notes"));                // column 564
  EXPECT_TRUE(l.endsWith(QStringLiteral(" 0")));
  // Quotes are not doubled in this format, since the columns alone separate the fields.
  EXPECT_EQ(both[1].mid(307, 13), QStringLiteral("Say \"hi\", ok "));

  // The description is padded even as the last field, so the line is 562 characters long although
  // this description is empty.
  EXPECT_EQ(exported(kAscii, false, false).value(0).size(), 50 + 1 + 255 + 1 + 255);
  EXPECT_EQ(exported(kAscii, true, false).value(0).size(), 50 + 1 + 255 + 1 + 255 + 1 + 1000);
  // The rating is appended after a space without padding, so it alone makes line lengths vary.
  EXPECT_EQ(exported(kAscii, false, true).value(1),
            exported(kAscii, false, false).value(1) + " 10");
}

// Texts are written as stored; widths count characters, not bytes; bytes that
// are not UTF-8 come out as replacement characters.
TEST_F(TextExportTest, TextsBeyondAsciiKeepTheirCharactersAndColumns) {
  ASSERT_TRUE(addCategory(QStringLiteral("Übersicht")));
  location(QStringLiteral("https://c.example/ä"), QStringLiteral("Übersicht"),
           QStringLiteral("naïve 日本 😀"), 3, QStringLiteral("Café"));
  location(QStringLiteral("https://d.example/"), QStringLiteral("Übersicht"));
  // The byte E9 followed by a space is not valid UTF-8. It is stored raw because a QString could
  // not carry it into the record.
  storeRawDescription(QStringLiteral("https://d.example/"), QByteArray("Caf\xE9 bar"));

  const QStringList csv = exported(kCommaDelimited, true, true);
  EXPECT_TRUE(
      csv.contains(QStringLiteral(R"("Übersicht","https://c.example/ä","naïve 日本 😀","Café",3)")));
  EXPECT_TRUE(csv.contains(QStringLiteral(R"("Übersicht","https://d.example/","Caf)") +
                           QChar(0xFFFD) + QStringLiteral(R"( bar","",0)")));
  // The whole file must decode, including the line made from the broken byte.
  EXPECT_TRUE(QByteArrayView(bytes(QStringLiteral("links.txt"))).isValidUtf8());

  for (const QString& l : exported(kAscii, true, true)) {
    // The News lines are skipped, one of them being 1566 long for its two-digit rating. Both lines
    // that remain have a single digit.
    if (!l.startsWith(QStringLiteral("Übersicht"))) continue;
    SCOPED_TRACE(l.toStdString());
    // Code points are counted because the emoji takes two units in a QString, which would make
    // size() one larger than the column count.
    EXPECT_EQ(l.toUcs4().size(), 1565);
    const QList<uint> chars = l.toUcs4();
    // Cuts n code points starting at an offset. QString::mid would be off by one after the emoji.
    const auto column = [&](int from, int n) {
      return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()) + from, n);
    };
    EXPECT_EQ(column(0, 10), QStringLiteral("Übersicht "));
    if (column(51, 20) == QStringLiteral("https://c.example/ä ")) {
      EXPECT_EQ(column(307, 11), QStringLiteral("naïve 日本 😀 "));
      EXPECT_EQ(column(563, 5), QStringLiteral("Café "));
    } else {
      EXPECT_EQ(column(307, 9), QStringLiteral("Caf") + QChar(0xFFFD) + QStringLiteral(" bar "));
    }
  }
}

TEST_F(TextExportTest, AnExportWithNothingToWriteLeavesAnEmptyFile) {
  // The two text types get a category that does not exist. The empty type gets News, which has
  // locations, so there the file is empty because no type is chosen.
  for (const QString& type : {kAscii, kCommaDelimited, QString()}) {
    SCOPED_TRACE(type.toStdString());
    ExportSettings s = settings(type, QStringLiteral("links.txt"));
    s.categories = QStringLiteral("Selected");
    s.category = type.isEmpty() ? QStringLiteral("News") : QStringLiteral("Nothing here");
    ASSERT_TRUE(exportWith(s).ok());
    EXPECT_EQ(bytes(QStringLiteral("links.txt")), QByteArray());
    EXPECT_EQ(written, 0);
  }
}

}  // namespace
