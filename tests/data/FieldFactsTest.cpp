// Every width, picture and description is taken from the table descriptions:
// the check that a record's field list and its members agree, and, field by
// field over the descriptions, the readers' cuts, the text export's columns,
// the query's field list and the command line's check.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "cli/FieldValues.h"
#include "data/RecordFields.h"
#include "formats/ReadDocument.h"
#include "formats/TextExportWriter.h"
#include "query/QueryFields.h"

namespace bv {

// Records whose lists do not agree with their members: the check refuses them.
struct MissingMember {
  QString A;
  int B = 0;
  // Has no entry in the list below, which is what the check must notice.
  QString C;
  qint64 position = 0;
};
template <>
struct RecordFields<MissingMember> {
  using R = MissingMember;
  static constexpr FieldFact<R> list[] = {{"A", FieldType::Text, 5, {}, "A", &R::A},
                                          {"B", FieldType::Byte, 1, "@n3", "B", &R::B}};
};
struct WrongType {
  QString A;
  int B = 0;
  qint64 position = 0;
};
template <>
struct RecordFields<WrongType> {
  using R = WrongType;
  // B is an int member but is listed as Text. Its name and member pointer are in order; the type
  // is what gives it away.
  static constexpr FieldFact<R> list[] = {{"A", FieldType::Text, 5, {}, "A", &R::A},
                                          {"B", FieldType::Text, 1, {}, "B", &R::B}};
};
struct Twice {
  QString A, B;
  qint64 position = 0;
};
template <>
struct RecordFields<Twice> {
  using R = Twice;
  // The entry named B points to A, so A is listed twice and B not at all. Names and types fit; the
  // member pointer does not.
  static constexpr FieldFact<R> list[] = {{"A", FieldType::Text, 5, {}, "A", &R::A},
                                          {"B", FieldType::Text, 5, {}, "B", &R::A}};
};
// Decided at compile time: a check that let one of these three through would stop the build.
static_assert(!fieldsAgreeWithMembers<MissingMember>());
static_assert(!fieldsAgreeWithMembers<WrongType>());
static_assert(!fieldsAgreeWithMembers<Twice>());

namespace {

// Holds record R's table description and member list against its RecordFields list, entry by entry
// in the same order.
template <class R>
void expectDescriptionFollowsTheList() {
  const TableDesc& t = R::table();
  const auto& list = RecordFields<R>::list;
  // ASSERT, since the loop uses one index for all three and would run past the end of a shorter
  // one.
  ASSERT_EQ(t.fields.size(), std::size(list));
  ASSERT_EQ(members<R>().size(), std::size(list));
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    SCOPED_TRACE(t.fields[i].name.toStdString());
    EXPECT_EQ(t.fields[i].name.toStdString(), list[i].name);
    EXPECT_EQ(t.fields[i].width, list[i].width);
    EXPECT_EQ(members<R>()[i], list[i].member);
    // A text field listed without a picture gets one from its width: width 5 gives @s5.
    if (t.fields[i].isText() && list[i].picture.empty()) {
      EXPECT_EQ(t.fields[i].picture, QStringLiteral("@s%1").arg(list[i].width));
    }
  }
}

TEST(FieldFacts, TablesAndMembersComeFromTheOneList) {
  // A failed ASSERT leaves only the helper, so the remaining records are still checked.
  expectDescriptionFollowsTheList<LocationRecord>();
  expectDescriptionFollowsTheList<CategoryRecord>();
  expectDescriptionFollowsTheList<CatHTMLRecord>();
  expectDescriptionFollowsTheList<HistoryRecord>();
  expectDescriptionFollowsTheList<ConfigurationRecord>();
  expectDescriptionFollowsTheList<ImportLocationRecord>();
  // An unknown name throws instead of giving a width that the caller would go on with.
  EXPECT_THROW(fieldWidth<LocationRecord>("NoSuchField"), std::logic_error);
}

TEST(FieldFacts, QueryFieldsTakeTheirTableFields) {
  for (const QueryField& q : queryFields()) {
    SCOPED_TRACE(q.qualified().toStdString());
    // A field name can stand in both tables, as Category does, so the table is chosen first and
    // the name looked up in it.
    const TableDesc& t = q.ofCategory() ? CategoryRecord::table() : LocationRecord::table();
    const FieldDesc& f = t.field(q.name);
    EXPECT_EQ(q.size, f.width);
    EXPECT_EQ(q.picture, f.picture);
    EXPECT_EQ(q.prompt, f.description);
    EXPECT_EQ(q.isText(), f.isText());
  }
}

TEST(FieldFacts, TheCommandLineRefusesOneCharacterPastEachWidth) {
  for (const TableDesc* t : {&LocationRecord::table(), &CategoryRecord::table(),
                             &CatHTMLRecord::table(), &ConfigurationRecord::table()})
    for (const FieldDesc& f : t->fields) {
      // A row of x is no number, so it would say nothing about a number field's width.
      if (!f.isText()) continue;
      SCOPED_TRACE(t->qualified(f.name).toStdString());
      // The two calls sit on either side of the limit: a text that just fills the field passes,
      // one character more is refused.
      EXPECT_FALSE(fieldValueProblem(f, QString(f.width, u'x')));
      EXPECT_TRUE(fieldValueProblem(f, QString(f.width + 1, u'x')));
    }
}

TEST(FieldFacts, TheAsciiExportColumnsAreTheFieldWidths) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("out.txt"));
  const TableDesc& t = LocationRecord::table();
  LocationRecord r;
  // Each text longer than its field: the column is cut to the field's width.
  r.Category = QString(t.field(QStringLiteral("Category")).width + 9, u'c');
  r.Location = QString(t.field(QStringLiteral("Location")).width + 9, u'l');
  r.Description = QString(t.field(QStringLiteral("Description")).width + 9, u'd');
  r.SiteInfo = QString(t.field(QStringLiteral("SiteInfo")).width + 9, u's');
  TextExportWriter w(ExportType::Ascii, path, true, false);
  w.begin();
  w.add(r);
  w.finish();
  ASSERT_FALSE(w.anyProblem());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Splitting at spaces works because each value is one repeated letter that fills its column,
  // with no blanks inside and no padding.
  const QStringList columns =
      QString::fromUtf8(file.readAll()).trimmed().split(u' ', Qt::SkipEmptyParts);
  ASSERT_EQ(columns.size(), 4);
  const char* names[] = {"Category", "Location", "Description", "SiteInfo"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(columns[i].size(), t.field(QString::fromLatin1(names[i])).width) << names[i];
}

// Collects the reader's events in the order they come; headings go in a list of their own, not
// tied to a location.
struct Found : DocumentEvents {
  std::vector<FoundLocation> all;
  QStringList headings;
  void location(const FoundLocation& found) override { all.push_back(found); }
  void folderHeading(const QString& name) override { headings << name; }
};

Found read(DocumentType type, const QByteArray& document) {
  // QBuffer wants a byte array it could write to, so the const document is copied, and the copy
  // has to outlive the buffer.
  QByteArray bytes = document;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  Found found;
  readDocument(buffer, type, found);
  return found;
}

// A text taken from the rest of a line is its start: enough for the field
// (the store cuts it), and not the whole of a long line.
void expectFieldStart(const QString& text, int width) {
  EXPECT_GE(text.size(), width);
  // For a width of 255 this allows 255 to 526 characters, far below the 5000 that the documents
  // hold.
  EXPECT_LE(text.size(), 2 * width + 16);
}

TEST(FieldFacts, TheReadersTakeWhatEachFieldHolds) {
  const int description = LocationRecord::table().field(QStringLiteral("Description")).width;
  const int siteInfo = LocationRecord::table().field(QStringLiteral("SiteInfo")).width;
  const int category = ImportLocationRecord::table().field(QStringLiteral("Category")).width;
  const QByteArray longText(5000, 'x');

  const Found html =
      read(DocumentType::Html,
           "<H3>" + longText + "</H3>\n<A HREF=\"http://a.example/\">" + longText + "</A>\n");
  ASSERT_EQ(html.all.size(), 1u);
  expectFieldStart(html.all[0].description, description);
  ASSERT_EQ(html.headings.size(), 1);
  // A heading comes out exactly as wide as the import table's Category, unlike the description,
  // which may be longer than its field.
  EXPECT_EQ(html.headings[0].size(), category);

  const Found delimited =
      read(DocumentType::Delimited, "\"" + longText + "\",\"http://a.example/\",\"D\"\n");
  ASSERT_EQ(delimited.all.size(), 1u);
  EXPECT_EQ(delimited.all[0].category.size(), category);

  const Found text = read(DocumentType::Text, "http://a.example/ " + longText + "\n");
  ASSERT_EQ(text.all.size(), 1u);
  // The rest of a plain text line has to be enough for the wider of the two fields.
  expectFieldStart(text.all[0].description, std::max(description, siteInfo));
}

}  // namespace
}  // namespace bv
