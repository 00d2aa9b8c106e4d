#pragma once
// The six fixed reports: five lists of every location, each in the order of
// one key of the Locations table, and the list of the categories. Their titles,
// keys, headers and details.
#include <QString>
#include <optional>
#include <vector>

#include "data/RecordFields.h"
#include "reports/PageComposer.h"

namespace bv {

enum class FixedReport { ByDescription, ByLocation, ByCategory, ByRating, ByKeyword, Categories };

struct FixedReportFacts {
  FixedReport report;
  QString procedure;  // "PrintURL:K_Category": the progress window's placement
  QString key;        // the key read in order
  QString title;      // "URLs by Category"
  QString name;       // as the command line names it: "category"
};
const std::vector<FixedReportFacts>& fixedReports();
const FixedReportFacts& factsOf(FixedReport report);
// By the command line's name, in any letter case.
std::optional<FixedReport> fixedReportNamed(const QString& name);

// The most characters each field of a location list shows.
namespace fixedlist {
inline constexpr int kLocationChars = 100;
inline constexpr int kDescriptionChars = 100;
inline constexpr int kCategoryChars = 30;
inline constexpr int kKeywordChars = fieldWidth<LocationRecord>("Keyword");
}  // namespace fixedlist

// The page header of a report: its title centred, then the grey box with the
// column headings.
PageComposer::Header fixedReportHeader(const ReportFonts& fonts, FixedReport report);

// The two-line detail of a location list: location, category and rating, then
// description and keyword below the location and the category. Each text is cut
// to its characters and to its column.
struct LocationLine {
  QString location, description, category, keyword;
  int rating = 0;
};
DetailBlock locationDetail(const ReportFonts& fonts, const LocationLine& line);
// The detail of the categories list: the name on the left, the description on
// the right over as many lines as it needs.
DetailBlock categoryDetail(const ReportFonts& fonts, const QString& category,
                           const QString& description);

// The columns of the lists: where each starts and how wide it is, in dots from the left margin.
struct ReportColumn {
  double x;
  double width;
};
namespace fixedcolumns {
ReportColumn location();  // also the description's
ReportColumn category();  // also the keyword's
ReportColumn rating();
ReportColumn categoryName();
ReportColumn categoryDescription();
}  // namespace fixedcolumns

// The grey of the heading box.
inline const QColor kHeadingGrey{192, 192, 192};
// A page header: the title centred across the page, an optional line below it
// (a text on the left, another on the right), and the grey box holding rows of
// column headings, each at its column's x. Returns the height taken.
struct Heading {
  QString text;
  double x;
};
struct HeaderTexts {
  QString title;
  QString left, right;  // the line below the title; none when both are empty
  std::vector<std::vector<Heading>> headingRows;
};
double drawReportHeader(ReportPage& page, const ReportFonts& fonts, double top,
                        const HeaderTexts& header);

}  // namespace bv
