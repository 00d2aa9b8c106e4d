// The pages of the fixed reports and of the wizard's reports, read back from
// the PDF file as pdftotext sees it.
#include <QRegularExpression>

#include "query/Query.h"
#include "reports/ReportFixture.h"

namespace bv::test {
namespace {

// Fills a store with records, prints reports from it and checks what lands on the pages and in
// what order. For the printed look, a job writes a PDF file and pdftotext gives back its text or
// its word boxes, so that program must be there at run time. The tests of the wizard's rating
// order and of its progress run the job into a PageList instead and read the page texts directly.
// Records have to be stored before the job runs, since the job reads them from the attached store.
class ReportPagesTest : public ReportFixture {};

// The texts of `wanted` in the order the text holds them.
QStringList inOrder(const QString& text, const QStringList& wanted) {
  // Pairs sort by position first, so sorting them gives page order. Only the first occurrence of a
  // text counts; a missing one gets -1, fails the check and sorts to the front, and the other
  // texts are still compared.
  std::vector<std::pair<qsizetype, QString>> found;
  for (const QString& w : wanted) {
    const qsizetype at = text.indexOf(w);
    EXPECT_GE(at, 0) << w.toStdString();
    found.emplace_back(at, w);
  }
  std::sort(found.begin(), found.end());
  QStringList out;
  for (const auto& f : found) out << f.second;
  return out;
}

TEST_F(ReportPagesTest, TheLocationListsComeInTheOrderOfTheirKeys) {
  addLocations({location("https://b.example/", "a-cat", "beta", 5),
                location("https://c.example/", "B-cat", "gamma", 9),
                location("https://a.example/", "a-cat", "Alpha", 5),
                location("https://e.example/", "a-cat", "beta", 5),
                location("https://D.example/", "a-cat", "beta", 5)});
  struct Case {
    FixedReport report;
    QStringList order;
  };
  // ByCategory names three locations only, because b, D and e are equal in both category and
  // description and that key sets no order among them.
  for (const Case& c : {
           // Same category: by the key's second component, the description, without case.
           Case{FixedReport::ByCategory,
                {"https://a.example/", "https://b.example/", "https://c.example/"}},
           // Highest rating first; ties by description, then by location, without case.
           Case{FixedReport::ByRating,
                {"https://c.example/", "https://a.example/", "https://b.example/",
                 "https://D.example/", "https://e.example/"}},
           Case{FixedReport::ByLocation,
                {"https://a.example/", "https://b.example/", "https://c.example/",
                 "https://D.example/", "https://e.example/"}},
       }) {
    SCOPED_TRACE(factsOf(c.report).title.toStdString());
    const QString text =
        pdfText(printPdf([&c](PageSink& s) { return fixed(c.report, s); }), {"-layout"});
    EXPECT_TRUE(text.contains(factsOf(c.report).title));
    EXPECT_EQ(inOrder(text, c.order), c.order);
  }
}

TEST_F(ReportPagesTest, ALocationsDetailShowsARatingOfZeroAndCutsTheDescriptionAt100) {
  // Ten letters ten times make exactly 100 characters, so "TAILEND" begins at the 101st and no
  // part of it may print.
  const QString hundred = QStringLiteral("abcdefghij").repeated(10);
  LocationRecord zero = location("https://zero.example/", "News", hundred + "TAILEND", 0);
  zero.Keyword = QStringLiteral("web");
  addLocations({zero});
  const QString text = pdfText(
      printPdf([](PageSink& s) { return fixed(FixedReport::ByDescription, s); }), {"-layout"});
  // MultilineOption lets ^ and $ match at each line; without it the pattern would have to span the
  // whole report. The 0 at the line's end proves that a zero rating is printed and not left blank.
  static const QRegularExpression first(QStringLiteral("^https://zero\\.example/\\s+News\\s+0$"),
                                        QRegularExpression::MultilineOption);
  EXPECT_TRUE(first.match(text).hasMatch()) << text.toStdString();
  static const QRegularExpression second(QStringLiteral("^(\\S+)\\s+web$"),
                                         QRegularExpression::MultilineOption);
  const auto m = second.match(text);
  ASSERT_TRUE(m.hasMatch()) << text.toStdString();
  EXPECT_EQ(m.captured(1), hundred);  // the keyword stands beside it
  EXPECT_FALSE(text.contains("TAIL"));
}

TEST_F(ReportPagesTest, ACategoryDescriptionOfManyLinesPrintsWholeOverThePageBreaks) {
  // Five descriptions of 200 lines: more than a page each, 13 pages in all.
  QStringList lines;
  // Padding to three digits gives L001 to L200, all of one width, so the pattern below can pick
  // out each line whole.
  for (int i = 1; i <= 200; ++i) lines << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
  const QString description = lines.join(u'\n');
  for (const char* name : {"Arts", "Books", "Cars", "Dogs", "Eggs"})
    ASSERT_TRUE(addCategory(name, description));
  const QString file = printPdf([](PageSink& s) { return fixed(FixedReport::Categories, s); });
  const QString text = pdfText(file, {"-layout"});
  static const QRegularExpression line(QStringLiteral("\\bL\\d{3}\\b"));
  QStringList printed;
  for (auto it = line.globalMatch(text); it.hasNext();) printed << it.next().captured();
  // Comparing against five full copies, 1000 lines in sequence, catches a line lost, repeated or
  // moved at a page break, which a mere count could miss.
  EXPECT_EQ(printed, lines + lines + lines + lines + lines);
  EXPECT_EQ(inOrder(text, {"Eggs", "Arts", "Cars"}), QStringList({"Arts", "Cars", "Eggs"}));
  // The footer of page 12: "Page", a space, two blanks and 12 (pdftotext folds the blanks).
  const QString twelve = pdfPageText(file, 12);
  // Without MultilineOption the $ stands for the end of the page's text, so the footer must come
  // last; \s* takes up the line end and form feed that pdftotext puts after it.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Page\\s+12\\s*$")).match(twelve).hasMatch())
      << twelve.toStdString();
  EXPECT_TRUE(twelve.contains("Categories"));
  EXPECT_TRUE(twelve.contains("Description"));  // every page has its heading box
}

TEST(PageFooterTest, ThePageNumberHasFourPositionsWithBlanksForLeadingZeros) {
  // One separating space and a number padded to four places: 1 gets three blanks, which makes four
  // spaces in all, and 1234 gets none.
  EXPECT_EQ(pageFooterText(1), "Page    1");
  EXPECT_EQ(pageFooterText(12), "Page   12");
  EXPECT_EQ(pageFooterText(1234), "Page 1234");
}

TEST_F(ReportPagesTest, ALongLocationInANarrowColumnWrapsInsideItsColumn) {
  // The prefix has 21 characters and the filler 234, 255 together, with no space at which the text
  // could be broken.
  const QString url = QStringLiteral("https://long.example/") + QString(234, QLatin1Char('q'));
  ASSERT_EQ(url.size(), 255);
  LocationRecord r = location(url, "News", "A description of some words", 7);
  r.UserName = QStringLiteral("someone");
  r.Custom1 = QStringLiteral("first custom text");
  addLocations({r});
  // Nine fields share the page width, which is what squeezes the location's column.
  const QStringList fields{"Rating",    "Location", "Description", "Category", "Keyword",
                           "User Name", "Custom 1", "Custom 2",    "Custom 3"};
  const QString file = printPdf([&](PageSink& s) {
    return std::make_unique<WizardReportJob>(choice(fields, "Site Location"), DisplayStrings{}, s);
  });
  // Where the layout put the location's column, in points.
  const ReportFonts fonts;
  // Built from the same fields as the printed job, so the expected column edges follow the layout
  // code and need no fixed numbers here.
  const WizardLayout layout(fonts, choice(fields, "Site Location").fields);
  const auto column = std::find_if(layout.columns().begin(), layout.columns().end(),
                                   [](const auto& c) { return c.field.field == "Location"; });
  ASSERT_NE(column, layout.columns().end());
  const double toPoints = 72.0 / kReportDpi;
  // A column's x counts from the left margin, while pdftotext measures from the page's edge, so
  // the margin is added before scaling to points.
  const double left = (kReportMargin + column->x) * toPoints;
  const double right = (kReportMargin + column->x + column->width) * toPoints;
  ASSERT_LT(column->width, PageComposer::contentWidth() / 3);  // a narrow column
  const PdfWords words = pdfWords(file);
  QString joined;
  int lines = 0;
  for (const PdfWord& w : words.words) {
    // Checked for every word, not just the location's: nothing may reach into the last 36 points
    // of the page, with half a point allowed for rounding.
    EXPECT_LE(w.xMax, words.pageWidth - 36 + 0.5) << w.text.toStdString();
    if (w.text.startsWith("https://long") || w.text.startsWith("qqq")) {
      EXPECT_GE(w.xMin, left - 0.5);
      EXPECT_LE(w.xMax, right + 0.5) << w.text.toStdString();
      // The pieces are joined with nothing between them, so equality with the url shows that
      // wrapping neither dropped a character nor put in a hyphen.
      joined += w.text;
      ++lines;
    }
  }
  EXPECT_EQ(joined, url);
  EXPECT_GE(lines, 3);
}

TEST_F(ReportPagesTest, TheWizardsRatingOrderPrintsTheHighestFirstAndTiesByDescription) {
  // The query drops e with its rating of 1. Then d leads with 9, and among the fives "apple"
  // precedes "same". Comparing by case would put b before a, as "S" sorts before "s".
  addLocations({location("https://a.example/", "News", "same", 5),
                location("https://b.example/", "News", "Same", 5),
                location("https://c.example/", "News", "apple", 5),
                location("https://d.example/", "News", "zebra", 9),
                location("https://e.example/", "News", "low", 1)});
  PageList pages;
  const CompiledQuery q = compileQuery("Rating >= 5");
  ASSERT_TRUE(q.ok());
  WizardReportJob job(choice({"Location", "Rating"}, "Rating", q.filter), DisplayStrings{}, pages);
  ASSERT_TRUE(run(job).ok());
  QStringList printed;
  for (const ReportPage& p : pages.pages)
    for (const PageText& t : p.texts)
      if (t.text.startsWith("https://")) printed << t.text;
  EXPECT_EQ(printed, QStringList({"https://d.example/", "https://c.example/", "https://a.example/",
                                  "https://b.example/"}));
  // Relies on the header being painted before the records: the first three texts of a page are the
  // title, the name of the order and the date set by choice().
  const QStringList header{pages.pages[0].texts[0].text, pages.pages[0].texts[1].text,
                           pages.pages[0].texts[2].text};
  EXPECT_EQ(header, QStringList({"Internet Locations (URLs)", "Rating", "8/19/99"}));
}

// Keeps every text in the order it came but only the latest progress pair, so a test can check the
// run of texts and the final state.
class RecordedProgress final : public JobProgress {
 public:
  void setText(const QString& t) override { texts << t; }
  void setProgress(qint64 done, qint64 total) override { last = {done, total}; }
  QStringList texts;
  std::pair<qint64, qint64> last;
};

TEST_F(ReportPagesTest, TheWizardsCountTextFollowsEachSliceOf25Records) {
  std::vector<LocationRecord> many;
  // Thirty records make one full slice of 25 and a rest of 5, so the count must read 25 and then
  // 30.
  for (int i = 0; i < 30; ++i)
    many.push_back(location(QStringLiteral("https://s%1.example/").arg(i), "News", "site"));
  addLocations(many);
  PageList pages;
  WizardReportJob job(choice({"Location"}, "Site Location"), DisplayStrings{}, pages);
  RecordedProgress progress;
  ASSERT_TRUE(run(job, &progress).ok());
  // Guards the indexing below. The final count is read with last(), so further texts in between
  // would not break the test.
  ASSERT_GE(progress.texts.size(), 3);
  EXPECT_EQ(progress.texts[0], "% Completed");
  EXPECT_EQ(progress.texts[1], "25  Records Read");
  EXPECT_EQ(progress.texts.last(), "30  Records Read");
  EXPECT_EQ(progress.last, std::make_pair(qint64{100}, qint64{100}));
  EXPECT_EQ(job.recordsPrinted(), 30);
}

}  // namespace
}  // namespace bv::test
