// The fixed reports' facts, headers and details.
#include "reports/FixedReports.h"

#include "data/Text.h"

namespace bv {
namespace {

// Holds the fixed reports' facts and turns headings and records into positioned texts. Columns are
// fractions of the body width, shared by headers and details so that both line up.
// drawReportHeader() writes straight onto a page and adds kReportMargin itself, while the detail
// functions return rows whose x starts at the body's left edge and whose y starts at the row's
// top. Text positions are baselines, which is why the font's ascent is added to each top.
constexpr double kGap = reportDots(2);  // between the heading box and the first detail

double bodyWidth() {
  return PageComposer::contentWidth();
}

// The text cut to its characters and to its column.
QString fit(const ReportFonts& fonts, ReportFont f, const QString& text, int chars, double width) {
  return fonts.fitted(f, cutToWidth(clip(text), chars), width);
}

}  // namespace

const std::vector<FixedReportFacts>& fixedReports() {
  // Built on the first call and kept for the whole run, so references into it stay valid. The
  // first entry is also what factsOf() falls back to.
  static const std::vector<FixedReportFacts> reports{
      {FixedReport::ByDescription, QStringLiteral("PrintURL:K_Description"),
       QStringLiteral("K_Description"), QStringLiteral("URLs by Description"),
       QStringLiteral("description")},
      {FixedReport::ByLocation, QStringLiteral("PrintURL:K_Location"), QStringLiteral("K_Location"),
       QStringLiteral("URLs by Location"), QStringLiteral("location")},
      {FixedReport::ByCategory, QStringLiteral("PrintURL:K_Category"), QStringLiteral("K_Category"),
       QStringLiteral("URLs by Category"), QStringLiteral("category")},
      {FixedReport::ByRating, QStringLiteral("PrintURL:K_Rating"), QStringLiteral("K_Rating"),
       QStringLiteral("URLs by Rating"), QStringLiteral("rating")},
      {FixedReport::ByKeyword, QStringLiteral("PrintURL:K_Keyword"), QStringLiteral("K_Keyword"),
       QStringLiteral("URLs by Keyword"), QStringLiteral("keyword")},
      {FixedReport::Categories, QStringLiteral("PrintCAT:K_Category"), QStringLiteral("K_Category"),
       QStringLiteral("Categories"), QStringLiteral("categories")}};
  return reports;
}

const FixedReportFacts& factsOf(FixedReport report) {
  for (const auto& f : fixedReports())
    if (f.report == report) return f;
  return fixedReports().front();
}

std::optional<FixedReport> fixedReportNamed(const QString& name) {
  for (const auto& f : fixedReports())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.report;
  return std::nullopt;
}

namespace fixedcolumns {
// Of a body 100 wide, location takes 0 to 66.5, category 68.5 to 93.5 and rating 94.5 to 100; the
// gaps keep neighbouring texts apart.
ReportColumn location() {
  return {0, bodyWidth() * 0.665};
}
ReportColumn category() {
  return {bodyWidth() * 0.685, bodyWidth() * 0.25};
}
ReportColumn rating() {
  return {bodyWidth() * 0.945, bodyWidth() * 0.055};
}
// Of a body 100 wide, the name takes 0 to 30 and the description 32 to 100.
ReportColumn categoryName() {
  return {0, bodyWidth() * 0.3};
}
ReportColumn categoryDescription() {
  return {bodyWidth() * 0.32, bodyWidth() * 0.68};
}
}  // namespace fixedcolumns

double drawReportHeader(ReportPage& page, const ReportFonts& fonts, double top,
                        const HeaderTexts& header) {
  double y = top;
  const double titleWidth = fonts.width(ReportFont::Title, header.title);
  // Half the space left over goes before the title: in a body 500 wide, a title of 200 starts 150
  // in from the margin.
  page.texts.push_back(
      {QPointF(kReportMargin + (bodyWidth() - titleWidth) / 2, y + fonts.ascent(ReportFont::Title)),
       ReportFont::Title, header.title});
  y += fonts.lineHeight(ReportFont::Title) * 1.2;
  // With both texts empty the subtitle line takes no height, and the heading box moves up.
  if (!header.left.isEmpty() || !header.right.isEmpty()) {
    const double baseline = y + fonts.ascent(ReportFont::Subtitle);
    page.texts.push_back({QPointF(kReportMargin, baseline), ReportFont::Subtitle, header.left});
    const double right = fonts.width(ReportFont::Subtitle, header.right);
    page.texts.push_back({QPointF(kReportMargin + bodyWidth() - right, baseline),
                          ReportFont::Subtitle, header.right});
    y += fonts.lineHeight(ReportFont::Subtitle) * 1.3;
  }
  const double line = fonts.lineHeight(ReportFont::Heading);
  const double pad = line * 0.25;
  // A quarter line of padding goes above and below the rows: with lines of 12 and two rows, 3 * 2
  // + 12 * 2 = 30.
  const double boxHeight = pad * 2 + line * static_cast<double>(header.headingRows.size());
  page.boxes.push_back({QRectF(kReportMargin, y, bodyWidth(), boxHeight), kHeadingGrey});
  double rowTop = y + pad;
  for (const auto& row : header.headingRows) {
    for (const Heading& h : row)
      page.texts.push_back(
          {QPointF(kReportMargin + h.x + reportDots(1), rowTop + fonts.ascent(ReportFont::Heading)),
           ReportFont::Heading, h.text});
    rowTop += line;
  }
  y += boxHeight + kGap;
  // The height used, including the gap, so that details placed below it start clear of the box.
  return y - top;
}

PageComposer::Header fixedReportHeader(const ReportFonts& fonts, FixedReport report) {
  HeaderTexts h;
  h.title = factsOf(report).title;
  if (report == FixedReport::Categories) {
    h.headingRows = {{{QStringLiteral("Category"), fixedcolumns::categoryName().x},
                      {QStringLiteral("Description"), fixedcolumns::categoryDescription().x}}};
  } else {
    // Two heading rows, matching the two rows that locationDetail() makes for each location.
    h.headingRows = {{{QStringLiteral("Location"), fixedcolumns::location().x},
                      {QStringLiteral("Category"), fixedcolumns::category().x},
                      {QStringLiteral("Rating"), fixedcolumns::rating().x}},
                     {{QStringLiteral("Description"), fixedcolumns::location().x},
                      {QStringLiteral("Keyword"), fixedcolumns::category().x}}};
  }
  // The texts are copied into the function but the fonts are held by reference, so `fonts` must
  // outlive the returned header.
  return
      [&fonts, h](ReportPage& page, double top) { return drawReportHeader(page, fonts, top, h); };
}

DetailBlock locationDetail(const ReportFonts& fonts, const LocationLine& l) {
  using namespace fixedlist;
  const ReportFont f = ReportFont::Compact;
  const double line = fonts.lineHeight(f);
  const double base = fonts.ascent(f);
  const ReportColumn loc = fixedcolumns::location(), cat = fixedcolumns::category(),
                     rat = fixedcolumns::rating();
  const QString rating = QString::number(l.rating);
  // The rating is aligned right by subtracting its printed width from the column's right edge, so
  // 10 and 9 end at the same place.
  DetailRow first{line,
                  {{QPointF(loc.x, base), f, fit(fonts, f, l.location, kLocationChars, loc.width)},
                   {QPointF(cat.x, base), f, fit(fonts, f, l.category, kCategoryChars, cat.width)},
                   {QPointF(rat.x + rat.width - fonts.width(f, rating), base), f, rating}}};
  // The extra 0.45 of a line separates this location from the next one.
  DetailRow second{
      line * 1.45,
      {{QPointF(loc.x, base), f, fit(fonts, f, l.description, kDescriptionChars, loc.width)},
       {QPointF(cat.x, base), f, fit(fonts, f, l.keyword, kKeywordChars, cat.width)}}};
  // Empty texts are left out: they would only weigh on the page.
  for (DetailRow* r : {&first, &second})
    std::erase_if(r->texts, [](const PageText& t) { return t.text.isEmpty(); });
  return {std::move(first), std::move(second)};
}

DetailBlock categoryDetail(const ReportFonts& fonts, const QString& category,
                           const QString& description) {
  const ReportFont f = ReportFont::Detail;
  const double line = fonts.lineHeight(f);
  const double base = fonts.ascent(f);
  const ReportColumn name = fixedcolumns::categoryName(),
                     text = fixedcolumns::categoryDescription();
  // The description decides the number of rows. At least one line is needed, even for an empty
  // description, because the category's name goes on the first row and block.back() below needs a
  // row.
  const QStringList lines = fonts.wrapped(f, description, text.width);
  DetailBlock block;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    DetailRow r{line, {}};
    if (i == 0)
      r.texts.push_back({QPointF(name.x, base), f,
                         fit(fonts, f, category, fixedlist::kCategoryChars, name.width)});
    if (!lines[i].isEmpty()) r.texts.push_back({QPointF(text.x, base), f, lines[i]});
    block.push_back(std::move(r));
  }
  // Space before the next category, added to the last row only: a description of three lines takes
  // 1 + 1 + 1.5 = 3.5 lines.
  block.back().height += line * 0.5;
  return block;
}

}  // namespace bv
