#pragma once
// Puts the details of a report on pages: each page opens with the report's
// header and closes with the footer "Page" and the page number in four digit
// positions, leading zeros shown as blanks. A detail is a block of rows; it
// goes whole onto the page when it fits there, else onto the next page, and a
// block taller than a page is broken between its rows.
#include <functional>
#include <optional>
#include <vector>

#include "reports/ReportFonts.h"
#include "reports/ReportPage.h"

namespace bv {

// One row of a detail: its height and its texts, placed from the row's top
// left corner (x from the left margin, y of the baseline from the row's top).
struct DetailRow {
  double height = 0;
  std::vector<PageText> texts;
};
using DetailBlock = std::vector<DetailRow>;

// "Page" with the number in the picture "<<<#": "Page   12".
QString pageFooterText(int number);

class PageComposer {
 public:
  // `header` draws the header of a page from its top margin and returns the
  // height it took.
  using Header = std::function<double(ReportPage& page, double top)>;
  PageComposer(const ReportFonts& fonts, PageSink& sink, Header header);

  // False when the sink refused a page (the run stops).
  bool add(const DetailBlock& block);
  // Ends the page that is open, if any.
  bool finish();
  int pagesMade() const { return made_ + (open_ ? 1 : 0); }
  bool anyPage() const { return pagesMade() > 0; }

  // The width between the margins, and the room for the details on a page.
  static double contentWidth() { return kReportPageSize.width() - 2 * kReportMargin; }
  double bodyHeight() const;

 private:
  void openPage();
  bool closePage();
  double bottom() const;

  const ReportFonts& fonts_;
  PageSink& sink_;
  Header header_;
  std::optional<ReportPage> open_;
  double y_ = 0;        // where the next row goes on the open page
  double bodyTop_ = 0;  // below the header of the open page
  int made_ = 0;        // pages handed to the sink
};

}  // namespace bv
