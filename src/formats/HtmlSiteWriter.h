#pragma once
// The HTML site list in its three styles: one page of bordered tables ("HTML -
// Table"), one page of bulleted lists ("HTML - Simple"), or a frame set with a
// contents page, a page per category and a banner page, the table page being
// the alternative for browsers without frames ("HTML - Frame"). Locations come
// in the run's order; the category fragments are asked for as sections open.
// Every page goes through ExportPageFile, so only complete pages replace old ones;
// the frame style's pages replace the earlier set only all together, when every
// one of them is written (ExportPageSet). The frame set and the contents page
// link to the pages by their file names, so the site may be moved or published
// as a folder. Failures come back as texts from takeProblems().
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/Records.h"
#include "formats/ExportLocation.h"
#include "formats/ExportPageFile.h"
#include "formats/ExportTypes.h"

namespace bv {

// A category's fragments by type: [0] "Replace Title" … [4] "After Category"; empty is absent.
using CategoryFragments = std::array<QString, 5>;

// The fragments of the two special categories, read once per run.
struct SiteFragments {
  QString title;                // "_Before All" "Replace Title", clipped
  std::vector<QString> top;     // the other "_Before All" fragments, in key order
  std::vector<QString> bottom;  // every "_After All" fragment, in key order
};

struct HtmlSiteOptions {
  ExportType style = ExportType::HtmlTable;
  QString fileName;               // the main page (the frame set in the frame style)
  bool descriptionOrder = false;  // no category sections
  bool siteInfo = false;
  bool rating = false;
  bool bodyTag = true;  // the frame style's category pages carry a body tag
  QString date;         // the date line's date, in the long form
};

class HtmlSiteWriter {
 public:
  using FragmentLookup = std::function<CategoryFragments(const QString& category)>;
  HtmlSiteWriter(HtmlSiteOptions options, SiteFragments site, FragmentLookup lookup);

  // The opening part.
  void begin();
  // The lines of one location (opening a new section first when its category changes).
  void add(const ExportLocation& location);
  void add(const LocationRecord& location) { add(ExportLocationCopy(location).view()); }
  // The closing part; then every page still open is put in place.
  void finish();
  // Drops every page not yet put in place: the earlier files stay as they were.
  void abandon();

  // "Error adding to …" and "Error opening …" texts met since the last call.
  QStringList takeProblems();
  bool anyProblem() const { return anyProblem_; }

 private:
  bool frame() const { return options_.style == ExportType::HtmlFrame; }
  bool simple() const { return options_.style == ExportType::HtmlSimple; }
  void toMain(const QString& line) { write(main_, line); }
  void toPage(const QString& line) { write(page_, line); }
  // A fragment of a category, to the main page and, when asked, to the current page.
  void fragment(const QString& text, bool alsoToPage);
  void write(ExportPageFile& file, const QString& line);
  // One line of UTF-8 pieces (literals and escaped texts).
  template <class... Pieces>
  void bytes(ExportPageFile& file, const Pieces&... pieces) {
    if (!file.isOpen() || file.failed()) return;
    appendAll(file.buffer(), {QByteArrayView(pieces)...});
    file.endLine();
    checkWrite(file);
  }
  void checkWrite(ExportPageFile& file);
  QString siteTitle() const;
  void openPage(const QString& path, bool first);
  void closePage();
  // The frame style's pages, the frame set last, put in place when all are written.
  void placePages();
  void openSection(const QString& category);
  // Closes the open section; in the frame style `openNext` starts the next category page.
  void closeSection(bool openNext);
  QString pageHead(const QString& title) const;
  QString pageEnd() const;
  void note(const QString& text);
  void noteFailure(ExportPageFile& file);

  HtmlSiteOptions options_;
  SiteFragments site_;
  FragmentLookup lookup_;
  ExportPageFile main_;
  ExportPageFile page_;
  ExportPageSet pages_;  // the frame style's pages written so far, not yet in place
  QString stem_;
  bool sectionOpen_ = false;
  bool pageHeadWritten_ = false;
  QByteArray lastCategory_;  // as UTF-8, compared with each location's
  // Room for the escaped texts of one location, kept from one to the next.
  QByteArray locationScratch_, descriptionScratch_, siteInfoScratch_;
  CategoryFragments lastFragments_;
  int anchor_ = 0;
  int pageNumber_ = 0;
  QStringList index_;
  QStringList contents_;
  QStringList problems_;
  bool anyProblem_ = false;
  bool mainReported_ = false;
  bool pageReported_ = false;
};

}  // namespace bv
