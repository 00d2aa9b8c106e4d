// The three document readers through the import: what each kind of line
// gives, with the categories by "Make Best Guess" unless a case says otherwise.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>

#include "data/DayDate.h"
#include "data/Text.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Strips spaces and tabs from the front and leaves the end as it is, unlike trimmed(). The
// expected descriptions need this because a link's text starts at its first character that is not
// blank.
QString withoutLeadingBlanksOf(QString text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  return text.mid(i);
}

// One document and the rows it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct ReaderCase {
  const char* name;
  DocumentType type;
  QByteArray document;
  QStringList expected;  // sorted by location
};

// With this line first, a DD line after a link is the link's note; in a document without it the
// same DD line is ignored, so the cases that expect a note start with it.
const QByteArray kDoctype = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n";

// In the HTML cases a heading's category holds until the next heading or until its list closes,
// when the parent folder's name counts again. A relative first link ends the reading of its line,
// so the absolute link after it is lost. A note runs over line ends up to the next item and is cut
// to 1000 characters: 600 a, a line end and 399 b. References are decoded once, so &amp;lt;
// becomes &lt;. A long scheme gives its first ten characters as keyword, as in "verylongsc".
std::vector<ReaderCase> readerCases() {
  using T = DocumentType;
  return {
      {"TwoLinksOnOneLineEachWithItsText",
       T::Html,
       "<DT><A HREF=\"http://a.example/\">First</A> <A HREF=\"http://b.example/\">Second</A>\n",
       {"http://a.example/|First|New||0|http", "http://b.example/|Second|New||0|http"}},
      {"AHeadingThenALinkFilesTheLinkUnderTheHeading",
       T::Html,
       "<H3 FOLDED>Tools</H3><A HREF=\"https://tools.example/\">T</A> after text\n",
       {"https://tools.example/|T|Tools|after text|0|https"}},
      {"AHorizontalRuleLeavesTheCategoryAsItWas",
       T::Html,
       "<H3>Tools</H3>\n<DL><p>\n<DT><A HREF=\"http://one.example/\">One</A>\n<HR>\n"
       "<DT><A HREF=\"http://two.example/\">Two</A>\n</DL><p>\n",
       {"http://one.example/|One|Tools||0|http", "http://two.example/|Two|Tools||0|http"}},
      {"ARelativeFirstLinkEndsItsLine",
       T::Html,
       "<A HREF=\"page.html\">Rel</A> <A HREF=\"http://abs.example/\">Abs</A>\n"
       "<A HREF=\"http://next.example/\">Next</A>\n",
       {"http://next.example/|Next|New||0|http"}},
      {"ADdAfterABookmarkIsItsSiteInfoUpToTheBreak",
       T::Html,
       kDoctype + "<DT><A HREF=\"http://dd.example/\">DD</A>\n\t<DD>Before break<BR>after\n",
       {"http://dd.example/|DD|New|Before break|0|http"}},
      {"ADdRunsOnOverItsLinesUntilTheNextItem",
       T::Html,
       kDoctype + "<DT><A HREF=\"http://m.example/\">M</A>\n<DD>List:\n- one\n  - two &amp; more\n"
                  "\nLast line.\n\n<DT><A HREF=\"http://n.example/\">N</A>\n"
                  "<DD>Ends with the list\n</DL><p>\n<DT><A HREF=\"http://h.example/\">H</A>\n"
                  "<DD>Ends at a separator\n<HR>\n<A HREF=\"http://i.example/\">I</A>\n"
                  "<DD>Ends at a link\n  <a href=\"http://j.example/\">J</a>\n"
                  "<DT><A HREF=\"http://o.example/\">O</A>\n<DD>Ends with\nthe file\n",
       {"http://h.example/|H|New|Ends at a separator|0|http",
        "http://i.example/|I|New|Ends at a link|0|http", "http://j.example/|J|New||0|http",
        "http://m.example/|M|New|List:\n- one\n  - two & more\n\nLast line.|0|http",
        "http://n.example/|N|New|Ends with the list|0|http",
        "http://o.example/|O|New|Ends with\nthe file|0|http"}},
      {"ALongNoteIsCutToItsField",
       T::Html,
       kDoctype + "<DT><A HREF=\"http://long.example/\">L</A>\n<DD>" + QByteArray(600, 'a') + "\n" +
           QByteArray(600, 'b') + "\n<DT><H3>Next</H3>\n",
       {"http://long.example/|L|New|" + QString(600, u'a') + "\n" + QString(399, u'b') +
        "|0|http"}},
      {"ADdOutsideABookmarkFileIsNoSiteInfo",
       T::Html,
       "<DT><A HREF=\"http://dd.example/\">DD</A>\n<DD>Not a note\n",
       {"http://dd.example/|DD|New||0|http"}},
      {"ALinkAfterAClosedSubfolderBelongsToItsParent",
       T::Html,
       kDoctype + "<H1>Bookmarks</H1>\n<DL><p>\n<DT><H3>Outer</H3>\n<DL><p>\n<DT><H3>Inner</H3>\n"
                  "<DL><p>\n<DT><A HREF=\"http://inner.example/\">In</A>\n</DL><p>\n"
                  "<DT><A HREF=\"http://outer.example/\">Out</A>\n</DL><p>\n"
                  "<DT><A HREF=\"http://root.example/\">Root</A>\n</DL><p>\n",
       {"http://inner.example/|In|Inner||0|http", "http://outer.example/|Out|Outer||0|http",
        "http://root.example/|Root|Bookmarks||0|http"}},
      {"AFoldersDdLeavesTheBookmarkBeforeItAlone",
       T::Html,
       kDoctype + "<DT><A HREF=\"http://before.example/\">Before</A>\n<DD>Own note\n"
                  "<DT><H3>Folder</H3>\n<DD>About the folder\n<DL><p>\n"
                  "<DT><A HREF=\"http://inside.example/\">Inside</A>\n</DL><p>\n",
       {"http://before.example/|Before|New|Own note|0|http",
        "http://inside.example/|Inside|Folder||0|http"}},
      {"CharacterReferencesAreDecodedOnce",
       T::Html,
       "<H3>AT&amp;T</H3><A HREF=\"http://x.example/?a=1&amp;b=2&c\">Caf&eacute; &#39;s&#x21; "
       "&amp;lt;</A>\n",
       {"http://x.example/?a=1&b=2&c|Café 's! &lt;|AT&T||0|http"}},
      {"KeywordsComeFromTheScheme",
       T::Html,
       "<A HREF=\"mailto:me@example.com\">Mail</A>\n<A HREF=\"news:comp.lang.c\">Group</A>\n"
       "<A HREF=\"verylongscheme://host/\">Long</A>\n<A HREF=\"#top\">Top</A>\n",
       {"mailto:me@example.com|Mail|New||0|mailto:", "news:comp.lang.c|Group|New||0|?",
        "verylongscheme://host/|Long|New||0|verylongsc"}},
      {"ALongLineIsReadWhole",
       T::Html,
       "<DT><A HREF=\"https://icon.example/\" ICON=\"data:image/png;base64," +
           QByteArray(100000, 'Q') + "\">Title after the icon</A>\n",
       {"https://icon.example/|Title after the icon|New||0|https"}},
      {"AFileThatIsNotUtf8IsReadAsWindows1252",
       T::Html,
       "<H3>\x93Quoted\x94 caf\xe9</H3>\n<A HREF=\"http://w.example/\">\x80 price</A>\n",
       {"http://w.example/|€ price|“Quoted” café||0|http"}},
      {"AByteOrderMarkIsNoPartOfTheFirstLine",
       T::Html,
       "\xEF\xBB\xBF<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H3>Caf\xC3\xA9</H3>\n"
       "<A HREF=\"http://bom.example/\">B</A>\n<DD>noted\n",
       {"http://bom.example/|B|Café|noted|0|http"}},
      {"OldMacLineEndsEndLinesToo",
       T::Html,
       "<H3>One</H3>\r<A HREF=\"http://cr.example/\">CR</A>\r\n<H3>Two</H3>\r",
       {"http://cr.example/|CR|One||0|http"}},
      {"DelimitedWithAllFiveFields",
       T::Delimited,
       "\"News\",\"http://n.example/\",\"News site\",\"Daily news\",7\n",
       {"http://n.example/|News site|News|Daily news|7|http"}},
      {"DelimitedWithoutTheSiteInfoFieldKeepsItsRating",
       T::Delimited,
       "\"News\",\"http://m.example/\",\"Other\",15\n",
       {"http://m.example/|Other|News||15|http"}},
      {"DelimitedLinesThatFitNoPatternAreSkipped",
       T::Delimited,
       "\"only one field\nno quotes at all\n\"\",\"#anchor\",\"A\",\"\",1\n",
       {}},
      {"DelimitedDoubledQuotesAreOneQuote",
       T::Delimited,
       "\"Say \"\"Hi\"\"\",\"http://q.example/\",\"\"\"Do Not Call\"\" list\",\"a \"\"b\"\"\",3\n",
       {"http://q.example/|\"Do Not Call\" list|Say \"Hi\"|a \"b\"|3|http"}},
      {"DelimitedWithALoneQuoteReadsAsItAlwaysDid",
       T::Delimited,
       "\"News\",\"http://old.example/\",\"5\" floppy\",\"info\",2\n",
       {"http://old.example/|5|News|loppy|0|http"}},
      {"DelimitedSiteInfoRunsOnOverTheLinesInItsQuotes",
       T::Delimited,
       "\"News\",\"http://ml.example/\",\"T\",\"one\r\n\r\n\"\"two\"\"\",4\n"
       "\"News\",\"http://next.example/\",\"N\",\"\",1\n",
       {"http://ml.example/|T|News|one\n\n\"two\"|4|http", "http://next.example/|N|News||1|http"}},
      {"DelimitedSiteInfoLeftOpenIsReadFromItsLineAlone",
       T::Delimited,
       "\"News\",\"http://open.example/\",\"T\",\"no end 5\n"
       "\"News\",\"http://after.example/\",\"A\",\"x\",2\n"
       "\"News\",\"http://last.example/\",\"L\",\"to the end\n",
       {"http://after.example/|A|News|x|2|http", "http://last.example/|L|News||0|http",
        "http://open.example/|T|News||0|http"}},
      {"PlainTextTakesTheEarliestMarkerUpToACommaUnderNew",
       T::Text,
       "see https://s.example/a, then http://h.example/\n# no marker here\n",
       {"http://h.example/||New||0|http",
        "https://s.example/a|then http://h.example/|New|then "
        "http://h.example/|0|https"}},
      {"PlainTextReadsTheAddressOfAnAHref",
       T::Text,
       "<a href=\"ftp://f.example/x\">file</a> and gopher://g.example/<br>\n",
       {"ftp://f.example/x|>file</a> and gopher://g.example/<br>|New|>file</a> and "
        "gopher://g.example/<br>|0|ftp",
        "gopher://g.example/|br>|New|br>|0|gopher"}},
      {"HeaderCsvOfAReadLaterService",
       T::Delimited,
       "title,url,time_added,tags,status\n"
       "\"Quoted, with \"\"comma\"\"\",https://p.example/1,1600322788,,unread\n"
       "\"Two\nlines\",https://p.example/2,1,work|later,unread\n"
       "No address,not-a-url,1,,unread\n",
       {"https://p.example/1|Quoted, with \"comma\"|New||0|https",
        "https://p.example/2|Two lines|work||0|https"}},
      {"HeaderCsvWithFolderAndSelection",
       T::Delimited,
       "URL,Title,Selection,Folder\r\nhttps://i.example/a,Title A,Chosen words,Archive\r\n"
       "https://i.example/b,\"Title, B\",,\r\n",
       {"https://i.example/a|Title A|Archive|Chosen words|0|https",
        "https://i.example/b|Title, B|New||0|https"}},
      {"HeaderCsvWithLinkNameAndTags",
       T::Delimited,
       "Link,Name,Excerpt,Description,Tags\nhttp://l.example/,Named,,From description,\"one, "
       "two\"\n",
       {"http://l.example/|Named|one|From description|0|http"}},
      {"AQuotedFirstLineIsTheProgramsOwnLayout",
       T::Delimited,
       "\"url\",\"http://o.example/\",\"Own\",\"\",2\n",
       {"http://o.example/|Own|url||2|http"}},
  };
}

// googletest makes a new fixture object for each case, and the exact list of rows relies on the
// store starting empty.
class ReaderCases : public ImportFixture, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderCases, GiveTheirLocations) {
  const ReaderCase& c = GetParam();
  const JobResult r = import(c.document, c.type);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(rows(), c.expected);
  // The whole sentence is compared, so relative links, anchors and lines that fit no pattern must
  // be dropped without being counted as passed over.
  EXPECT_EQ(r.text, QStringLiteral("%1 URL(s) imported.").arg(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Import, ReaderCases, ::testing::ValuesIn(readerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// One line of many links, each described by the whole rest of the line (no
// "</A>" closes them), gives every link what the rest of the line gives its
// fields: the readers take only the start of the rest, and must take enough.
// The pieces hold references (one for a blank, after blanks), a character
// beyond 16 bits and quotes, so that a cut in the wrong place shows.
class LongLineTest : public ImportFixture {
 protected:
  static constexpr int kLinks = 2500;
  // Puts both sides into the same plain order, because the expected rows are built in another
  // order than the store returns them.
  static QString sorted(QStringList rows) {
    rows.sort();
    return rows.join(QLatin1Char('\n'));
  }
};

// Four imports go into one store and are compared once at the end: 2500 links as HTML, 2500 as
// text, one delimited line and one row under a header, 5002 rows in all. The hosts differ (h, t,
// own, row), so no import meets an address of another.
TEST_F(LongLineTest, EveryLinkGetsTheStartOfTheRestOfItsLine) {
  const QString textRaw = QStringLiteral("  &#32;Caf&eacute; \"%1\" &amp; \U0001F600 ");
  // The two blanks and the reference for a third come out as three blanks, which are then stripped
  // from the front of the description. The character beyond 16 bits takes two QChars, and a cut
  // between them would leave half of it.
  const QString textDecoded = QStringLiteral("   Caf\u00e9 \"%1\" & \U0001F600 ");
  QString html, text;
  QStringList decoded;  // the decoded pieces, each link's text and the tag of the next
  for (int i = 0; i < kLinks; ++i) {
    const QString tag = QStringLiteral("<A HREF=\"https://h%1.example/\">").arg(i);
    html += tag + textRaw.arg(i);
    text += QStringLiteral("<A HREF=\"https://t%1.example/\">").arg(i) + textRaw.arg(i);
    // Link i's tag lands at index 2i and its text at 2i + 1.
    decoded << tag << textDecoded.arg(i);
  }
  QStringList expected;
  for (int i = 0; i < kLinks; ++i) {
    QString rest;
    // Link 0 starts at index 1 with its own text, goes on with the tag of link 1, and so on until
    // 1000 characters are there. That is well beyond the 255 the description keeps, even after the
    // leading blanks go. The last link has a single piece.
    for (int j = 2 * i + 1; j < decoded.size() && rest.size() < 1000; ++j) rest += decoded[j];
    expected << QStringLiteral("https://h%1.example/|%2|New||0|https")
                    .arg(i)
                    .arg(fieldText(withoutLeadingBlanksOf(rest), 255));
  }
  // As text: the address ends at its quote; the rest of the line (from the
  // ">" on, undecoded) is description and site info.
  for (int i = 0; i < kLinks; ++i) {
    const QString address = QStringLiteral("https://t%1.example/").arg(i);
    // The address ends in ".example/", so t1 does not match inside t10 and indexOf finds the right
    // link. The added 1 steps over the closing quote, which leaves the rest starting at the angle
    // bracket.
    const QStringView rest = QStringView(text).mid(text.indexOf(address) + address.size() + 1);
    // Pieces of 600 and 2000 characters are enough for fields of 255 and 1000; taking the whole
    // rest would copy a very long line again for each link.
    expected << QStringLiteral("%1|%2|New|%3|0|https")
                    .arg(address, fieldText(rest.left(600).toString(), 255),
                         cutToWidth(rest.left(2000).toString(), 1000));
  }
  // Comma-delimited: the program's own layout with long fields, and a row
  // under a header whose unquoted title holds a quote after every word.
  const QString longDescription = QString(100000, QLatin1Char('d'));
  // Both long fields are cut to their widths, 255 and 1000, yet the rating 7 that follows them on
  // the line must still be found.
  const QString longSiteInfo = QString(100000, QLatin1Char('s'));
  QString title;
  // The title does not begin with a quote, so the quotes inside it must stay in it as plain text.
  for (int i = 0; i < kLinks; ++i) title += QStringLiteral("say \"%1\" ").arg(i);
  expected << QStringLiteral("https://own.example/|%1|News|%2|7|https")
                  .arg(longDescription.left(255), longSiteInfo.left(1000))
           << QStringLiteral("https://row.example/|%1|New||0|https")
                  .arg(fieldText(title.trimmed(), 255));

  EXPECT_TRUE(import((html + QLatin1Char('\n')).toUtf8(), DocumentType::Html).ok());
  EXPECT_TRUE(import((text + QLatin1Char('\n')).toUtf8(), DocumentType::Text).ok());
  EXPECT_TRUE(import((QStringLiteral("\"News\",\"https://own.example/\",\"") + longDescription +
                      QStringLiteral("\",\"") + longSiteInfo + QStringLiteral("\",7\n"))
                         .toUtf8(),
                     DocumentType::Delimited)
                  .ok());
  EXPECT_TRUE(
      import(
          (QStringLiteral("url,title\nhttps://row.example/,") + title + QLatin1Char('\n')).toUtf8(),
          DocumentType::Delimited)
          .ok());
  EXPECT_EQ(sorted(rows()), sorted(expected));
}

}  // namespace

namespace {

// Answers the category question from a script; nullopt is leaving it without a choice.
struct ScriptedQuestion final : CategoryQuestion {
  std::optional<QString> askCategory(const LocationRecord& r, const QString& suggestion,
                                     CategoriesFile&) override {
    asked << r.Location + QLatin1Char('|') + suggestion;
    return answer;
  }
  std::optional<QString> answer;
  QStringList asked;
};

class ImportRulesTest : public ImportFixture {};

// "Fresh" comes up twice. The first time it is a new category and takes the note; by the second it
// is present, like "Existing", so "Second text" changes nothing.
TEST_F(ImportRulesTest, AFoldersDdDescribesOnlyACategoryTheImportAdds) {
  ASSERT_TRUE(addCategory(QStringLiteral("Existing"), QStringLiteral("Kept")));
  import(
      kDoctype +
          "<DT><H3>Fresh</H3>\n<DD>About fresh\n<DL><p>\n<DT><A HREF=\"http://f.example/\">F</A>\n"
          "</DL><p>\n<DT><H3>Existing</H3>\n<DD>Not this\n<DL><p>\n"
          "<DT><A HREF=\"http://e.example/\">E</A>\n</DL><p>\n<DT><H3>Fresh</H3>\n<DD>Second "
          "text\n",
      DocumentType::Html);
  EXPECT_EQ(category(QStringLiteral("Fresh"))->Description, QStringLiteral("About fresh"));
  EXPECT_EQ(category(QStringLiteral("Existing"))->Description, QStringLiteral("Kept"));
}

TEST_F(ImportRulesTest, FoldersOneAfterAnotherThatDifferOnlyInCaseOrBlanksShareOneCategory) {
  // Each location is filed under its own folder's name, cut to the width, even where the
  // folder before it named the same category otherwise.
  import(kDoctype +
             "<DT><H3>Mixed</H3>\n<DL><p>\n<DT><A HREF=\"http://1.example/\">1</A>\n"
             "<DT><A HREF=\"http://2.example/\">2</A>\n</DL><p>\n"
             "<DT><H3>MIXED  </H3>\n<DL><p>\n<DT><A HREF=\"http://3.example/\">3</A>\n</DL><p>\n"
             "<DT><H3>Mixed</H3>\n<DL><p>\n<DT><A HREF=\"http://4.example/\">4</A>\n</DL><p>\n"
             "<DT><H3></H3>\n<DL><p>\n<DT><A HREF=\"http://5.example/\">5</A>\n</DL><p>\n",
         DocumentType::Html);
  // The third row keeps the spelling of its own heading, "MIXED", with the trailing blanks gone.
  // An empty heading files its link under "New".
  EXPECT_EQ(rows(), (QStringList{QStringLiteral("http://1.example/|1|Mixed||0|http"),
                                 QStringLiteral("http://2.example/|2|Mixed||0|http"),
                                 QStringLiteral("http://3.example/|3|MIXED||0|http"),
                                 QStringLiteral("http://4.example/|4|Mixed||0|http"),
                                 QStringLiteral("http://5.example/|5|New||0|http")}));
  // The lookup ignores letter case and returns the spelling of the folder that added the category,
  // here the first.
  EXPECT_EQ(category(QStringLiteral("mixed"))->Category, QStringLiteral("Mixed"));
  EXPECT_TRUE(category(QStringLiteral("New")));
}

TEST_F(ImportRulesTest, AskLeftWithoutAChoiceFilesUnderNewWhichIsAdded) {
  ScriptedQuestion question;
  import("<H3>Folder</H3>\n<A HREF=\"http://q.example/\">Q</A>\n", DocumentType::Html,
         CategoryMethod::Ask, {}, &question);
  EXPECT_EQ(question.asked, QStringList{QStringLiteral("http://q.example/|Folder")});
  EXPECT_EQ(rows(), QStringList{QStringLiteral("http://q.example/|Q|New||0|http")});
  EXPECT_TRUE(category(QStringLiteral("New")));
  EXPECT_FALSE(category(QStringLiteral("Folder")));
}

TEST_F(ImportRulesTest, AskedCategoryIsCutTo30CharactersAndAdded) {
  ScriptedQuestion question;
  question.answer = QStringLiteral("A category name longer than thirty characters");
  import("http://long.example/\n", DocumentType::Text, CategoryMethod::Ask, {}, &question);
  // The cut keeps 30 characters, which ends the name inside the word "thirty", after "th".
  // Location and category must be cut alike, or the location would name a category that does not
  // exist.
  EXPECT_EQ(locations().at(0).Category, QStringLiteral("A category name longer than th"));
  EXPECT_TRUE(category(QStringLiteral("A category name longer than th")));
}

TEST_F(ImportRulesTest, SelectedCategoryFilesEverythingUnderItAndAddsNone) {
  ASSERT_TRUE(addCategory(QStringLiteral("Chosen")));
  import("\"Other\",\"http://c.example/\",\"C\",\"\",3\n", DocumentType::Delimited,
         CategoryMethod::Selected, QStringLiteral("Chosen"));
  EXPECT_EQ(rows(), QStringList{QStringLiteral("http://c.example/|C|Chosen||3|http")});
  EXPECT_FALSE(category(QStringLiteral("Other")));
}

TEST_F(ImportRulesTest, AMissingSelectedCategoryShowsTheCategoryMessagePerLocation) {
  // One message is expected per location: the import goes on after the first refusal instead of
  // ending there.
  messages.expect(QStringLiteral("Field contents error"));
  messages.expect(QStringLiteral("Field contents error"));
  const JobResult r = import("http://a.example/\nhttp://b.example/\n", DocumentType::Text,
                             CategoryMethod::Selected, QStringLiteral("Gone"));
  EXPECT_EQ(messages.titles(), (QStringList{QStringLiteral("Field contents error"),
                                            QStringLiteral("Field contents error")}));
  EXPECT_TRUE(locations().empty());
  EXPECT_EQ(r.text, QStringLiteral("0 URL(s) imported."));
}

TEST_F(ImportRulesTest, APresentAddressIsRefusedSilentlyAndEndsTheNoteTarget) {
  ASSERT_TRUE(addCategory(QStringLiteral("New")));
  // The stored address differs from the imported one in letter case alone, and that is enough to
  // be the same key. The empty keyword in the row below shows that the stored record was not
  // rewritten.
  ASSERT_TRUE(addLocation(QStringLiteral("HTTP://DUP.example/"), QStringLiteral("New"),
                          QStringLiteral("Mine")));
  const JobResult r =
      import(kDoctype + "<A HREF=\"http://dup.example/\">Theirs</A>\n<DD>Their note\n",
             DocumentType::Html);
  EXPECT_EQ(r.text, QStringLiteral("0 URL(s) imported."));
  EXPECT_EQ(rows(), QStringList{QStringLiteral("HTTP://DUP.example/|Mine|New||0|")});
}

TEST_F(ImportRulesTest, CancelKeepsTheWholeRecordsAddedSoFar) {
  // The flag is set before the run begins, yet the first record is stored: the cancel takes effect
  // after a whole record, so one of the three is left.
  const JobResult r = importFile(write("http://1.example/\nhttp://2.example/\nhttp://3.example/\n"),
                                 DocumentType::Text, CategoryMethod::BestGuess, {}, nullptr, true);
  EXPECT_EQ(r.text, QStringLiteral("1 URL(s) imported."));
  EXPECT_EQ(rows(), QStringList{QStringLiteral("http://1.example/||New||0|http")});
}

// Keeps the process's address space within `extra` bytes of what it holds now,
// so that a read without end fails at once instead of taking the machine's memory.
class MemoryCeiling {
 public:
  // RLIMIT_AS limits address space, so an allocation past it fails within this process. The limit
  // also counts what is mapped already, which is why the present size is read first and added.
  explicit MemoryCeiling(rlim_t extra) {
    getrlimit(RLIMIT_AS, &saved_);
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    rlim_t now = 0;
    // The line looks like "VmSize: 200000 kB": seven characters of label are dropped, the first
    // word is the number, and 200000 times 1024 gives 204800000 bytes. Linux provides this file.
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmSize:"))
        now = line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    rlimit l = saved_;
    // The soft limit may not exceed the hard one, or setrlimit refuses it. Lowering the soft limit
    // alone lets the destructor raise it again without privileges.
    l.rlim_cur = qMin<rlim_t>(saved_.rlim_max, now + extra);
    setrlimit(RLIMIT_AS, &l);
  }
  // This runs on the early return of a failed ASSERT as well, so later tests in the process get
  // the old limit back.
  ~MemoryCeiling() { setrlimit(RLIMIT_AS, &saved_); }

 private:
  rlimit saved_{};
};

// Only a regular file is read: a device such as /dev/zero would be read without
// end and a FIFO without a writer waited on for ever.
TEST_F(ImportRulesTest, WhatIsNoRegularFileIsRefusedWithTheFileAccessMessage) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.htm"))));
  ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("folder.htm"))));
  // One GiB above the present size. The object needs a name to live to the end of the test; a
  // temporary would lift the limit at once.
  const MemoryCeiling ceiling(rlim_t(1) << 30);
  for (const QString& file :
       {QStringLiteral("/dev/zero"), path(QStringLiteral("pipe.txt")),
        path(QStringLiteral("zero.htm")), path(QStringLiteral("folder.htm"))}) {
    SCOPED_TRACE(file.toStdString());
    messages.shown.clear();
    messages.expect(QStringLiteral("File Access Error"));
    const JobResult r = importFile(file, DocumentType::Text);
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
    // The path in the message is the one asked for, so for the link it is the link's own name and
    // not /dev/zero.
    EXPECT_TRUE(messages.lastText().startsWith(
        QStringLiteral("File (%1) could not be opened.  Error: ").arg(file)));
  }
  EXPECT_TRUE(locations().empty());
}

TEST_F(ImportRulesTest, ADocumentThatCannotBeOpenedShowsTheFileAccessMessageAndAddsNothing) {
  messages.expect(QStringLiteral("File Access Error"));
  const JobResult r = importFile(path(QStringLiteral("missing.htm")), DocumentType::Html);
  EXPECT_FALSE(r.ok());
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
  EXPECT_TRUE(
      messages.lastText().startsWith(QStringLiteral("File (%1) could not be opened.  Error: ")
                                         .arg(path(QStringLiteral("missing.htm")))));
  EXPECT_EQ(messages.shown.front().kind, MessageKind::Information);
  EXPECT_TRUE(locations().empty());
}

// What a bookmark file says of a link beyond its address and text.
TEST_F(ImportRulesTest, LastVisitAndTagsAreKeptAndTagsOnlyFillEmptyComments) {
  import(kDoctype +
             "<DT><A LAST_VISIT=\"935064000\" HREF=\"http://v.example/\" "
             "TAGS=\"dev, news,,caf&eacute;\">V</A>\n"
             "<DT><A HREF=\"http://n.example/\" LAST_VISIT=\"soon\" XTAGS=\"not, these\">N</A>\n",
         DocumentType::Html);
  const auto all = locations();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].Location, QStringLiteral("http://v.example/"));
  // 935064000 divided by 86400 is 10822.5 days after the start of 1970, which is 19 August 1999 at
  // noon. Noon keeps the date the same in most time zones.
  EXPECT_EQ(all[1].LastVisit, dayNumber(QDate(1999, 8, 19)));  // noon UTC that day
  EXPECT_EQ(all[1].Comments, QStringLiteral("Tags: dev, news, café"));
  // "soon" is no number and counts as no visit. XTAGS must not be taken for TAGS just because its
  // name ends that way.
  EXPECT_EQ(all[0].LastVisit, 0);
  EXPECT_EQ(all[0].Comments, QString());
}

// Addresses that open no page, and those the field would cut, are passed over
// and counted by reason; a note after one of them belongs to none.
TEST_F(ImportRulesTest, PassedOverAddressesAreCountedByReason) {
  // The address before the run of x has 20 characters, so 236 more make 256 and 235 make 255, one
  // on either side of the limit.
  const QByteArray longAddress = "http://long.example/" + QByteArray(236, 'x');  // 256
  const QByteArray fits = "http://fits.example/" + QByteArray(235, 'x');         // 255
  const JobResult r =
      import(kDoctype +
                 "<DT><A HREF=\"http://kept.example/\">Kept</A>\n<DD>Kept note\n"
                 "<DT><A HREF=\"place:sort=8&maxResults=10\">Recent</A>\n<DD>Query note\n"
                 "<DT><A HREF=\"PLACE:folder=TOOLBAR\">Toolbar</A>\n"
                 "<DT><A HREF=\"javascript:alert(1)\">Script</A>\n"
                 "<DT><A HREF=\"" +
                 longAddress +
                 "\">Long</A>\n"
                 "<DT><A HREF=\"" +
                 fits + "\">Fits</A>\n",
             DocumentType::Html);
  // Long, Recent, Toolbar and Script fall out. The long address is named first though it stands
  // behind the others in the document, so the reasons do not follow the document's order. "PLACE:"
  // counts with "place:", whatever the letter case.
  EXPECT_EQ(r.text, QStringLiteral("2 URL(s) imported. 4 passed over: 1 address longer than 255 "
                                   "characters, 2 Firefox queries, 1 script (javascript:)."));
  const auto all = locations();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Location, QString::fromLatin1(fits));
  // "Query note" follows a link that was passed over; if it went to the last link kept instead,
  // this would not read "Kept note".
  EXPECT_EQ(all[1].SiteInfo, QStringLiteral("Kept note"));
  // Nothing passed over: the Part's sentence alone.
  EXPECT_EQ(import("http://x.example/\n", DocumentType::Text).text,
            QStringLiteral("1 URL(s) imported."));
}

TEST_F(ImportRulesTest, TheFolderPathOptionFilesByTheFavoritesRule) {
  // The tree has a link at the root, two folders that each hold a "Country Specific" subfolder, a
  // "Web" subfolder, and a toolbar folder with "Dev" inside, enough for the two ways of filing to
  // give different answers.
  const QByteArray file =
      kDoctype +
      "<H1>Bookmarks</H1>\n<DL><p>\n<DT><A HREF=\"http://root.example/\">R</A>\n"
      "<DT><H3>Company</H3>\n<DL><p>\n<DT><H3>Country Specific</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://cs.example/\">CS</A>\n</DL><p>\n"
      "<DT><A HREF=\"http://company.example/\">C</A>\n</DL><p>\n"
      "<DT><H3>Programming Languages</H3>\n<DL><p>\n<DT><H3>Web</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://web.example/\">W</A>\n</DL><p>\n</DL><p>\n"
      "<DT><H3>Misc</H3>\n<DL><p>\n<DT><H3>Country Specific</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://misc.example/\">M</A>\n</DL><p>\n</DL><p>\n"
      "<DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://bar.example/\">B</A>\n<DT><H3>Dev</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://dev.example/\">D</A>\n</DL><p>\n</DL><p>\n</DL><p>\n";
  auto categories = [&] {
    QStringList out;
    for (const auto& r : locations()) out << r.Location + QLatin1Char('>') + r.Category;
    return out;
  };
  folderPath = true;
  import(file, DocumentType::Html);
  // "Country Specific" gets its parent's name in front, so the links of Company and Misc stay
  // apart, while the link in "Web" is filed under its top folder, "Programming Languages".
  EXPECT_EQ(
      categories(),
      (QStringList{"http://bar.example/>Bookmarks Toolbar", "http://company.example/>Company",
                   "http://cs.example/>Company: Country Specific", "http://dev.example/>Dev",
                   "http://misc.example/>Misc: Country Specific", "http://root.example/>Bookmarks",
                   "http://web.example/>Programming Languages"}));
  EXPECT_TRUE(category(QStringLiteral("Company: Country Specific")));
  // (A browser's toolbar folder is a top folder, as the root is: "Dev", not "Bookmarks Toolbar".)
  // By default the innermost folder: both "Country Specific" folders meet.
  storage.reset();
  // The storage is let go before its folder is deleted. removeRecursively takes the folder itself
  // too, so it is made again for the new storage. Without an empty store the second import would
  // meet its own addresses as duplicates and add nothing.
  QDir(folder.path()).removeRecursively();
  QDir().mkpath(folder.path());
  storage = makeStorage();
  folderPath = false;
  import(file, DocumentType::Html);
  EXPECT_EQ(categories(),
            (QStringList{"http://bar.example/>Bookmarks Toolbar", "http://company.example/>Company",
                         "http://cs.example/>Country Specific", "http://dev.example/>Dev",
                         "http://misc.example/>Country Specific", "http://root.example/>Bookmarks",
                         "http://web.example/>Web"}));
}

// A file that is not UTF-8 as a whole: its declared character set, else its
// UTF-8 lines as UTF-8 when they are most of those beyond ASCII.
TEST_F(ImportRulesTest, TheCharacterSetOfAFileThatIsNotUtf8) {
  struct Case {
    const char* name;
    QByteArray document;
    QString description;
  };
  // In the last two cases three lines go beyond ASCII and two of them are valid UTF-8, so those
  // are read as UTF-8. In the second case the byte 0x93 is a control character in strict
  // ISO-8859-1 but an opening quote in Windows-1252. Its literal is split after that byte because
  // the hex escape would otherwise take in the letters of "caf", which are hex digits too.
  const Case cases[] = {
      {"declared Mac Roman",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=x-mac-roman\">\n"
       "<A HREF=\"http://c.example/\">\x8a \x87 \xd2q\xd3</A>\n",
       QStringLiteral("ä á “q”")},
      {"declared Latin 1 read as Windows-1252",
       "<meta charset=\"ISO-8859-1\">\n<A HREF=\"http://c.example/\">\x93"
       "caf\xe9\x94</A>\n",
       QStringLiteral("“café”")},
      {"mostly UTF-8 with one stray byte",
       "<A HREF=\"http://s.example/\">stray \xe9</A>\n<A HREF=\"http://c.example/\">"
       "\xe6\x97\xa5\xe6\x9c\xac caf\xc3\xa9</A>\n<A HREF=\"http://d.example/\">\xc3\xbc</A>\n",
       QStringLiteral("日本 café")},
      {"an unknown declared set falls back to the lines",
       "<meta charset=no-such-set>\n<A HREF=\"http://c.example/\">\xe2\x9c\x93</A>\n"
       "<A HREF=\"http://d.example/\">\xc3\xbc\xff</A>\n<A "
       "HREF=\"http://e.example/\">\xc3\xa4</A>\n",
       QStringLiteral("✓")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLocations();
    import(c.document, DocumentType::Html);
    EXPECT_EQ(locationNamed(QStringLiteral("http://c.example/")).Description, c.description);
  }
  // A file declared in a set of wide characters is not believed: its lines decide.
  clearLocations();
  import(
      "<meta charset=\"utf-16\">\n<A HREF=\"http://c.example/\">\xc3\xa9t\xc3\xa9</A>\n"
      "<A HREF=\"http://d.example/\">\xff</A>\n<A HREF=\"http://e.example/\">\xc3\xa4</A>\n",
      DocumentType::Html);
  // Two of the three lines beyond ASCII are valid UTF-8, which outweighs both the line with the
  // byte 0xff and the declared UTF-16.
  EXPECT_EQ(locationNamed(QStringLiteral("http://c.example/")).Description, QStringLiteral("été"));
  // The stray line itself reads as Windows-1252.
  clearLocations();
  import(cases[2].document, DocumentType::Html);
  // Index 2 is the mostly UTF-8 case, so the order of the table matters here. The byte 0xe9 alone
  // is é in Windows-1252.
  EXPECT_EQ(locationNamed(QStringLiteral("http://s.example/")).Description,
            QStringLiteral("stray é"));
}

}  // namespace
