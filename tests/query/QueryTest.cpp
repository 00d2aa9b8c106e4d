// The query language: expressions and the locations they select, bad ones and
// their messages, texts that try to reach the SQL, and the dialog's rows.
#include <gtest/gtest.h>

#include <QDate>

#include "data/DayDate.h"
#include "fakes/StoreFixture.h"
#include "query/Query.h"
#include "query/QueryFields.h"
#include "query/QueryRows.h"

namespace bv {
namespace {

// Four locations in two categories, with values picked so that each query tells them apart: Alpha
// (5) and delta (10) are filed under Tools, beta (9) and Gamma (0) under News. Tools has Flag 1
// and the description "Handy", News the description "Daily news". The expected lists in the tests
// below follow from these values.
class QueryTest : public test::StoreFixture {
 protected:
  QueryTest() {
    addCategory("News", "Daily news");
    {
      // The block ends the life of this file object before the locations file is opened.
      CategoriesFile categories(*storage, messages);
      categories.open();
      CategoryRecord tools;
      tools.Category = "Tools";
      tools.Description = "Handy";
      tools.Flag = 1;
      EXPECT_TRUE(categories.insert(tools));
    }
    LocationsFile f(*storage, messages);
    f.open();
    // Returns a reference into rows, so that a caller can set the fields that have no parameter.
    // The next push_back may move the vector's elements, so a reference must not be used after the
    // following add; g is finished with before delta is added.
    auto add = [&](const char* description, const char* url, const char* category, int rating,
                   const char* keyword, int lastVisit, int validated) -> LocationRecord& {
      rows.push_back({});
      LocationRecord& r = rows.back();
      r.Description = description;
      r.Location = url;
      r.Category = category;
      r.Rating = rating;
      r.Keyword = keyword;
      r.LastVisit = lastVisit;
      r.Validated = validated;
      return r;
    };
    add("Alpha", "http://a.example/", "Tools", 5, "http", dayNumber(QDate(1999, 8, 19)), 1)
        .Custom1 = "it's";
    add("beta", "https://b.example/news", "News", 9, "https", 0, 2).Comments =
        "DROP TABLE Locations; --";
    LocationRecord& g =
        add("Gamma", "ftp://g.example/", "News", 0, "ftp", dayNumber(QDate(2001, 1, 1)), 0);
    g.Custom1 = "100%";
    g.SiteInfo = "A memo about it";
    add("delta", "http://d.example/", "Tools", 10, "http", 0, 1).Custom2 = "delta";
    // Inserted only now because Custom1, Custom2, Comments and SiteInfo are set after add has
    // returned; an insert inside add would store the rows without them.
    for (auto& r : rows) EXPECT_TRUE(f.insert(r));
  }

  // The descriptions of the locations the query selects, in description order.
  QString selected(const QString& query) {
    // Compiles the text and reads the locations through the resulting filter. The key
    // K_Description orders without regard to case, which is why the lists read
    // "Alpha,beta,delta,Gamma"; by character code the capitals would come first.
    const CompiledQuery q = compileQuery(query);
    // A compile error comes back as text in place of the list, so a failed comparison shows the
    // message itself.
    if (!q.ok()) return QStringLiteral("error: ") + q.error->message;
    LocationsFile f(*storage, messages);
    f.open();
    QStringList out;
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Description"), 0, q.filter}))
      out << r.Description;
    return out.join(u',');
  }

  std::vector<LocationRecord> rows;
};

// Each query is paired with the descriptions it must select. The parentheses matter in "(Rating =
// 5 OR Rating = 9) AND Category = 'News'": without them AND would bind first and Alpha would be
// selected beside beta. In the same way NOT covers just the condition that follows it, so "NOT
// CAT:Description BEGINS WITH 'daily' OR Rating = 0" yields Alpha and delta from the first part
// and Gamma from the second. An empty query selects the whole table.
TEST_F(QueryTest, SelectsWhatTheExpressionSays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Alpha,beta,delta,Gamma"},
      {"Rating = 5", "Alpha"},
      {"url:rating >= 9", "beta,delta"},
      {"RATING > 5 and Category = 'News'", "beta"},
      // = on text is exact but for trailing blanks; UPPER() compares without case.
      {"Category = 'news'", ""},
      {"Category = 'News   '", "beta,Gamma"},
      {"UPPER(Category) = 'news'", "beta,Gamma"},
      {"UPPER(URL:Keyword) = UPPER(Description)", ""},
      {"Description = Custom2", "delta"},
      {"Description <> Custom2 AND Category = 'Tools'", "Alpha"},
      // CONTAINS and BEGINS WITH ignore case; %, _ are plain characters.
      {"Location CONTAINS 'EXAMPLE/N'", "beta"},
      {"Location begins with 'HTTP'", "Alpha,beta,delta"},
      {"NOT Location BEGINS WITH 'http'", "Gamma"},
      {"Custom1 CONTAINS '%'", "Gamma"},
      {"Custom1 CONTAINS '_'", ""},
      {"siteinfo CONTAINS 'MEMO'", "Gamma"},
      {"Custom1 = 'it''s'", "Alpha"},
      {"Custom1 = \"it's\"", "Alpha"},
      // Validated by name or number; dates as YYYY-MM-DD or day numbers.
      {"Validated = Passed", "Alpha,delta"},
      {"URL:Validated = 'failed'", "beta"},
      {"Validated = 0", "Gamma"},
      {"LastVisit = 1999-08-19", "Alpha"},
      {"LastVisit > '1999-08-19'", "Gamma"},
      {"LastVisit = 0", "beta,delta"},
      // NOT before AND before OR.
      {"Rating = 5 OR Rating = 9 AND Category = 'Tools'", "Alpha"},
      {"(Rating = 5 OR Rating = 9) AND Category = 'News'", "beta"},
      {"NOT NOT Rating = 0", "Gamma"},
      {"Rating <> 0 AND NOT (Keyword = 'http' OR Keyword = 'ftp')", "beta"},
      {"Rating = '10'", "delta"},
      // The fields of the category a location is filed under.
      {"CAT:Category = 'News'", "beta,Gamma"},
      {"cat:description CONTAINS 'NEWS'", "beta,Gamma"},
      {"CAT:Flag = 1", "Alpha,delta"},
      {"CAT:Flag <> 0 AND Rating > 5", "delta"},
      {"NOT CAT:Description BEGINS WITH 'daily' OR Rating = 0", "Alpha,delta,Gamma"},
      {"UPPER(CAT:Category) = 'tools'", "Alpha,delta"},
      {"CAT:Category = CAT:Description", ""},
      {"CAT:Category <> CAT:Description AND Category = 'News'", "beta,Gamma"},
  };
  // The loop uses EXPECT, so one wrong query does not hide the results of those after it.
  for (const auto& [query, expected] : cases)
    EXPECT_EQ(selected(QString::fromUtf8(query)), QString::fromUtf8(expected)) << query;
}

// Positions count from 1. In "Validated = Maybe" the name fills characters 1 to 9 and the operator
// stands at 11, so "Maybe" is reported at 13. Something missing at the end is reported one past
// the last character: "Rating =" has 8 characters, hence character 9. For "((Rating = 5) OR Rating
// = 9" the inner parenthesis is closed, so the outer one at 1 is named. The last case is 1025
// blanks, one more than the limit, and shows that the length counts even when there is nothing to
// parse.
TEST_F(QueryTest, NamesWhatIsWrongAndWhere) {
  const std::pair<QString, const char*> cases[] = {
      {"Ratin = 5", "Unknown field \"Ratin\" at character 1."},
      {"CAT:Rating = 5", "Unknown field \"CAT:Rating\" at character 1."},
      {"Validated = Maybe", "Unknown field \"Maybe\" at character 13."},
      {"Validated = 3",
       "URL:Validated holds Unknown, Passed or Failed (0, 1, 2): \"3\" at character 13 is not "
       "one of them."},
      {"CAT:Flag = 'x'", "CAT:Flag holds numbers: \"x\" at character 12 is not one of them."},
      {"CAT:Flag CONTAINS '1'",
       "CONTAINS needs a text field: CAT:Flag at character 1 holds numbers."},
      {"CAT:Description = Description",
       "CAT:Description and URL:Description cannot be compared (\"=\" at character 17): one is "
       "a field of the category, the other of the location."},
      {"Rating =", "A value or a field is missing after \"=\" at the end (character 9)."},
      {"Rating = 5 AND", "A condition is missing after \"AND\" at the end (character 15)."},
      {"AND Rating = 5", "A condition is missing at character 1."},
      {"Rating 5",
       "An operator (=, <>, <, <=, >, >=, CONTAINS or BEGINS WITH) is missing after \"Rating\" at "
       "character 8."},
      {"Location BEGINS 'x'", "\"WITH\" is missing after \"BEGINS\" at character 17."},
      {"Location CONTAINS Description",
       "A text in quotes is missing after \"CONTAINS\" at character 19."},
      {"Category = 'News", "The quote at character 12 is not closed."},
      {"(Rating = 5", "The parenthesis at character 1 is not closed."},
      {"((Rating = 5) OR Rating = 9", "The parenthesis at character 1 is not closed."},
      {"Rating = 5)", "The parenthesis at character 11 closes nothing."},
      {"Rating = 5 Category",
       "Unexpected text \"Category\" at character 12: an AND or an OR is missing before it, or "
       "it is one word too many."},
      {"Rating = 'five'", "URL:Rating holds numbers: \"five\" at character 10 is not one of them."},
      {"LastVisit = 1999-02-30",
       "URL:LastVisit holds dates: \"1999-02-30\" at character 13 is not a date written "
       "YYYY-MM-DD."},
      {"Rating CONTAINS '5'",
       "CONTAINS needs a text field: URL:Rating at character 1 holds numbers."},
      {"UPPER(Rating) = 5", "UPPER needs a text field: URL:Rating at character 1 holds numbers."},
      {"Rating = Location",
       "URL:Rating and URL:Location cannot be compared (\"=\" at character 8): one holds text, "
       "the other numbers."},
      {"Category = Passed",
       "\"Passed\" at character 12 is a value of URL:Validated; write a text for URL:Category in "
       "quotes."},
      {"'x' = Location",
       "A field is expected at character 1, not the value \"'x'\": a condition begins with a "
       "field."},
      {"Rating = 99999999999", "The number at character 10 is too large."},
      {"Rating != 5", "Unexpected character \"!\" at character 8."},
      {QString(1025, u' '), "The query is longer than 1024 characters."},
  };
  for (const auto& [query, expected] : cases) {
    const CompiledQuery q = compileQuery(query);
    // ASSERT and not EXPECT, because the next line reads q.error, which is there only when the
    // compile failed.
    ASSERT_FALSE(q.ok()) << query.toStdString();
    EXPECT_EQ(q.error->message, QString::fromUtf8(expected)) << query.toStdString();
    // A failed compile must leave no half-built filter behind that a caller could apply by
    // mistake.
    EXPECT_TRUE(q.filter.isEmpty());
  }
}

// The first list holds valid queries whose literals look like SQL. They must compile and then
// compare as plain text, so they select nothing except where a row really holds that text. The
// second list puts such text outside the quotes, where the compiler has to refuse it.
TEST_F(QueryTest, QueryTextNeverBecomesSql) {
  // Quotes, semicolons, comments and statements inside literals are values.
  const std::pair<const char*, const char*> literals[] = {
      {"Description = 'x''; DROP TABLE Locations; --'", ""},
      {"Comments = 'DROP TABLE Locations; --'", "beta"},
      {"Description = '\" OR 1=1 --'", ""},
      {"Location CONTAINS ''' OR ''1''=''1'", ""},
      {"Description = \"x\"\" OR \"\"1\"\"=\"\"1\"", ""},
      {"Comments CONTAINS '/*' OR Comments CONTAINS '*/'", ""},
      {"Description BEGINS WITH 'a'') OR (1=1'", ""},
      {"CAT:Description = 'x''; DROP TABLE Categories; --'", ""},
      {"CAT:Category CONTAINS 'x'') OR 1=1 --'", ""},
  };
  for (const auto& [query, expected] : literals) {
    const CompiledQuery q = compileQuery(QString::fromUtf8(query));
    ASSERT_TRUE(q.ok()) << query;
    // The only quotes in the SQL are those of the LIKE escape character.
    const QString sql = q.filter.sql().remove(QStringLiteral("ESCAPE '\\'"));
    // With the escape clause taken out, a quote left over would mean that a literal had been
    // written into the statement's text.
    EXPECT_FALSE(sql.contains(QLatin1Char('\''))) << q.filter.sql().toStdString();
    // The first query is refused this way: its text has DROP inside the quotes, and the word must
    // not turn up in the SQL.
    EXPECT_FALSE(q.filter.sql().contains(QLatin1String("DROP"))) << query;
    // Running the query as well shows that the value still arrives unchanged: the Comments field
    // of beta is exactly "DROP TABLE Locations; --", so the equality finds it.
    EXPECT_EQ(selected(QString::fromUtf8(query)), QString::fromUtf8(expected)) << query;
  }
  // Outside a literal they are refused.
  for (const char* query :
       {"Rating = 5; DROP TABLE Locations", "Rating = 5 -- comment", "Rating = 5 /* x */",
        "Rating = 5 OR 1=1", "1 = 1", "Rating = 5 UNION SELECT Password FROM Locations",
        "Description = x'00'", "DROP TABLE Locations"})
    EXPECT_FALSE(compileQuery(QString::fromUtf8(query)).ok()) << query;
  // The tables are whole.
  EXPECT_EQ(selected(""), "Alpha,beta,delta,Gamma");
  // An empty prefix fits each category name, so the four locations come back as long as their
  // categories can still be read.
  EXPECT_EQ(selected("CAT:Category BEGINS WITH ''"), "Alpha,beta,delta,Gamma");
  // The queries above must also have run without a message being shown to the user.
  EXPECT_EQ(messages.shown.size(), 0u);
}

// The first member of a row tells how it joins the row before it: true gives OR, false gives AND,
// and for the first row it is not used. Values are written to suit the field: " 4 " becomes 4 for
// a number, "failed" becomes the name Failed, and "it's" has its quote doubled. The Checked
// operators depend on the kind of field: <> '' for the text Custom1, <> 0 for CAT:Flag, and
// NotChecked on LastVisit gives = 0. The negative operators put NOT in front of the whole
// condition.
TEST(QueryRowsTest, WritesTheDialogsRowsAsAnExpression) {
  // Asserted first, since first() on an empty list is not allowed.
  ASSERT_EQ(queryOperatorTexts().size(), 12);
  EXPECT_EQ(queryOperatorTexts().first(), "Is Equal To");
  EXPECT_EQ(queryOperatorText(QueryOperator::NotChecked), "Is NOT Checked");
  const std::vector<QueryRow> rows{{false, "Description", QueryOperator::Contains, "it's"},
                                   {false, "Rating", QueryOperator::Greater, " 4 "},
                                   {true, "validated", QueryOperator::Equal, "failed"},
                                   {false, "LastVisit", QueryOperator::NotChecked, {}},
                                   {true, "LastVisit", QueryOperator::GreaterOrEqual, "1999-08-19"},
                                   {false, "Category", QueryOperator::NotBeginWith, "N"},
                                   {true, "Custom1", QueryOperator::Checked, {}},
                                   {true, "CAT:Flag", QueryOperator::Checked, {}},
                                   {false, "cat:description", QueryOperator::Contains, "News"},
                                   {false, "Rating", QueryOperator::LessOrEqual, "x"}};
  const QString text = queryExpression(rows);
  EXPECT_EQ(text,
            "URL:Description CONTAINS 'it''s' AND URL:Rating > 4 OR URL:Validated = Failed AND "
            "URL:LastVisit = 0 OR URL:LastVisit >= 1999-08-19 AND NOT URL:Category BEGINS WITH "
            "'N' OR URL:Custom1 <> '' OR CAT:Flag <> 0 AND CAT:Description CONTAINS 'News' AND "
            "URL:Rating <= 'x'");
  // What the rows cannot say well is left for the compiler to name.
  const CompiledQuery q = compileQuery(text);
  ASSERT_FALSE(q.ok());
  // Only the start of the message is compared, which leaves out the character position within this
  // long expression.
  EXPECT_TRUE(q.error->message.startsWith("URL:Rating holds numbers: \"x\""))
      << q.error->message.toStdString();
  // Without the last row the same expression compiles, so "x" for Rating was the one thing wrong
  // with it.
  std::vector<QueryRow> good(rows.begin(), rows.end() - 1);
  EXPECT_TRUE(compileQuery(queryExpression(good)).ok());
}

// Fields 0 to 2 belong to the category and 3 to 19 to the location. Lookup ignores case, and a
// name without a prefix means the location's field even where the category has one of the same
// name.
TEST(QueryFieldsTest, DescribesTheCategoryAndLocationFields) {
  ASSERT_EQ(queryFields().size(), 20u);
  EXPECT_EQ(findQueryField("url:siteinfo")->prompt, "Information about site");
  EXPECT_EQ(findQueryField("Validated")->choices, QStringList({"Unknown", "Passed", "Failed"}));
  // A bare name is a location's field; "CAT:" names its category's.
  EXPECT_EQ(findQueryField("Category")->qualified(), "URL:Category");
  EXPECT_EQ(findQueryField("description")->qualified(), "URL:Description");
  EXPECT_EQ(findQueryField("cat:category")->qualified(), "CAT:Category");
  EXPECT_EQ(findQueryField("CAT:Description")->size, 1000);
  EXPECT_EQ(findQueryField("CAT:Flag")->kind, QueryFieldKind::Flag);
  // With the prefix the search stays among the category's fields; it does not fall back to the
  // location's field of that name.
  EXPECT_EQ(findQueryField("CAT:Location"), nullptr);
  // Each entry ends with this separator, the last one included, so splitting 20 fields gives 21
  // parts.
  const QStringList entries = queryFieldDescriptionText().split(QChar(0xAB));
  ASSERT_EQ(entries.size(), 21);  // the last one empty
  EXPECT_EQ(entries.last(), "");
  // Separates the ten columns of an entry. The expected columns are joined and compared as one
  // string, so empty columns at the end count too.
  const QChar c(0xA6);
  const std::pair<int, QStringList> expected[] = {
      {0, {"Category", "0", "CAT:Category", "@s50", "50", "1", "1", "", "", ""}},
      {1, {"Flag", "0", "CAT:Flag", "@n3", "1", "2", "2", "", "Flag", ""}},
      {2, {"Description", "0", "CAT:Description", "@s255", "1000", "1", "1", "", "", ""}},
      {3, {"Location (URL)", "0", "URL:Location", "@s255", "255", "1", "1", "", "", ""}},
      {5, {"Category", "0", "URL:Category", "@s50", "50", "1", "1", "", "", ""}},
      {11,
       {"Validated 0=Unknown, 1=Pass, 2=Fail", "0", "URL:Validated", "@n3", "1", "2", "3", "",
        "Unknown|Passed|Failed", ""}},
      {19,
       {"Original file name this URL was loaded from", "0", "URL:OriginalFilename", "@s255", "255",
        "1", "1", "", "", ""}},
  };
  for (const auto& [at, columns] : expected) EXPECT_EQ(entries[at], columns.join(c)) << at;
}

}  // namespace
}  // namespace bv
