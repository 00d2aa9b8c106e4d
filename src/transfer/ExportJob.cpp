// The export run over the store: fragments by key, locations streamed in key order.
#include "transfer/ExportJob.h"

#include <map>
#include <optional>

#include "data/DayDate.h"
#include "data/FileManager.h"
#include "data/StandardMessages.h"
#include "data/Text.h"
#include "formats/ExportLocation.h"
#include "formats/HtmlSiteWriter.h"
#include "formats/JsonLinesWriter.h"
#include "formats/TextExportWriter.h"
#include "locations/CategoryRules.h"

namespace bv {
namespace {

const QString kFragmentKey = QStringLiteral("KeyCategoryHTML");

// Every fragment of one category in key order (by type text), through one range read.
template <class Take>
void scanFragments(CatHTMLFile& fragments, const QString& category, Take take) {
  CatHTMLRecord probe;
  probe.Category = category;
  fragments.scan(KeyRange{kFragmentKey, 1}, &probe, [&](CatHTMLRecord&& r) {
    take(r);
    return true;
  });
}

int typeNumber(const QString& typeText) {
  const QStringList& types = fragmentTypes();
  for (int i = 0; i < types.size(); ++i)
    if (equalsCaseBlind(types[i], typeText)) return i;
  return -1;
}

SiteFragments siteFragments(CatHTMLFile& fragments) {
  SiteFragments site;
  scanFragments(fragments, kBeforeAll, [&](const CatHTMLRecord& r) {
    if (isBlank(r.HTMLtoAdd)) return;
    if (typeNumber(r.TypeOfHTML) == 0)
      site.title = clip(r.HTMLtoAdd);
    else
      site.top.push_back(r.HTMLtoAdd);
  });
  scanFragments(fragments, kAfterAll, [&](const CatHTMLRecord& r) {
    if (!isBlank(r.HTMLtoAdd)) site.bottom.push_back(r.HTMLtoAdd);
  });
  return site;
}

// The fragments of every category, read before the locations: a read of the fragments
// file while the read of the locations holds the data file would wait for another program's
// commit, which in turn waits for the data file (a category rename writes both).
struct CaseBlindLess {
  bool operator()(const QString& a, const QString& b) const { return compareCaseBlind(a, b) < 0; }
};
using FragmentsByCategory = std::map<QString, CategoryFragments, CaseBlindLess>;

FragmentsByCategory everyCategorysFragments(CatHTMLFile& fragments) {
  FragmentsByCategory out;
  fragments.scan(KeyRange{kFragmentKey}, nullptr, [&](CatHTMLRecord&& r) {
    const int n = typeNumber(r.TypeOfHTML);
    if (n >= 0) out[r.Category][static_cast<size_t>(n)] = r.HTMLtoAdd;
    return true;
  });
  return out;
}

}  // namespace

ExportJob::ExportJob(ExportSettings settings, bool bodyTag, QDate today)
    : settings_(std::move(settings)), bodyTag_(bodyTag), today_(today) {}

template <class Writer>
bool ExportJob::goOnAfterProblems(Writer& writer) {
  for (const QString& text : writer.takeProblems()) {
    if (firstProblem_.isEmpty()) firstProblem_ = text;
    if (messages().ask(msg::exportWriteError(text)) != Button::Ignore) return false;
  }
  return true;
}

JobResult ExportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  written_ = 0;
  firstProblem_.clear();
  progress.setText(QStringLiteral("0% Completed"));
  const ExportType type = exportTypeOf(settings_.type);
  if (type == ExportType::JsonLines) return runJsonLines(progress, cancelled);
  if (isHtml(type)) {
    CatHTMLFile fragments(storage(), messages());
    if (fragments.open() != kOpened) return JobResult::failed(fragments.lastError());
    HtmlSiteOptions o;
    o.style = type;
    o.fileName = settings_.fileName;
    o.descriptionOrder = settings_.descriptionOrder();
    o.siteInfo = settings_.siteInfo;
    o.rating = settings_.rating;
    o.bodyTag = bodyTag_;
    o.date = formatDate(dayNumber(today_), QStringLiteral("@D4"));
    const FragmentsByCategory byCategory = everyCategorysFragments(fragments);
    if (fragments.readFailed()) return JobResult::failed(fragments.lastError());
    HtmlSiteWriter writer(o, siteFragments(fragments), [&byCategory](const QString& category) {
      const auto found = byCategory.find(category);
      return found == byCategory.end() ? CategoryFragments{} : found->second;
    });
    return runWith(writer, progress, cancelled);
  }
  TextExportWriter writer(type, settings_.fileName, settings_.siteInfo, settings_.rating);
  return runWith(writer, progress, cancelled);
}

template <class Writer>
JobResult ExportJob::runWith(Writer& writer, JobProgress& progress,
                             const std::atomic_bool& cancelled) {
  LocationsFile locations(storage(), messages());
  if (locations.open() != kOpened) return JobResult::failed(locations.lastError());
  const qint64 total = locations.records();
  writer.begin();
  if (!goOnAfterProblems(writer)) {
    writer.abandon();
    return JobResult::failed(firstProblem_);
  }
  // A type that is none of the five writes an empty file.
  const bool known = exportTypeOf(settings_.type) != ExportType::None;
  const bool descriptionOrder = settings_.descriptionOrder();
  const bool selected = settings_.selected();
  LocationRecord probe;
  probe.Category = settings_.category;
  // In category order the chosen category is a range of the key; in description
  // order every location is read and the others are skipped.
  KeyRange range = descriptionOrder
                       ? KeyRange{QStringLiteral("K_Description")}
                       : KeyRange{QStringLiteral("K_CategoryLocation"), selected ? 1 : 0};
  // The description key carries no exported field: walked over a large table it would fetch
  // each location from a page of its own, and read every page again and again.
  range.sortTable = descriptionOrder && locations.wholeTableSort();
  qint64 read = 0;
  int shownPercent = 0;
  bool ended = false;
  bool stopped = false;
  // Only the five exported fields are read, and handed on as the stored UTF-8.
  static const QStringList kFields{QStringLiteral("Location"), QStringLiteral("Description"),
                                   QStringLiteral("Category"), QStringLiteral("SiteInfo"),
                                   QStringLiteral("Rating")};
  std::optional<QByteArray> lastCategory;
  bool lastCategoryChosen = !selected;
  locations.scanFields(range, selected ? &probe : nullptr, kFields, [&](const FieldRow& row) {
    if (cancelled) {
      stopped = true;
      return false;
    }
    ++read;
    const ExportLocation r{row.text(0), row.text(1), row.text(2), row.text(3),
                           static_cast<int>(row.number(4))};
    if (selected && (!lastCategory || r.category != *lastCategory)) {
      // In category order a category's rows come together: the names are
      // compared once per run of equal ones.
      lastCategory = r.category.toByteArray();
      lastCategoryChosen = equalsCaseBlind(QString::fromUtf8(*lastCategory), settings_.category);
    }
    if (known && lastCategoryChosen) {
      writer.add(r);
      ++written_;
      if (writer.anyProblem() && !goOnAfterProblems(writer)) {
        ended = true;
        return false;
      }
    }
    const int percent = total > 0 ? static_cast<int>(read * 100 / total) : 100;
    if (percent != shownPercent) {
      shownPercent = percent;
      progress.setText(QStringLiteral("%1% Completed").arg(percent));
    }
    progress.setProgress(read, total);
    return true;
  });
  if (ended || locations.readFailed()) {
    // A run ended at a failure, or a read that broke off, puts no page in place.
    writer.abandon();
    return JobResult::failed(ended ? firstProblem_ : locations.lastError());
  }
  writer.finish();
  goOnAfterProblems(writer);  // the run is over either way
  if (!firstProblem_.isEmpty()) return JobResult::failed(firstProblem_);
  if (stopped) return JobResult::cancelled();
  return JobResult::done(QString::number(written_));
}

// The JSON Lines run (JsonLinesExport.cpp) puts its failures to the user the same way.
template bool ExportJob::goOnAfterProblems(JsonLinesWriter& writer);

}  // namespace bv
