// The export run of "JSON Lines (all fields)": first the categories, then their fragments, then
// the locations in the run's order, each with every field, so the import that reads the file
// back finds each location's category already made.
#include "data/FileManager.h"
#include "data/Text.h"
#include "formats/JsonLinesWriter.h"
#include "transfer/ExportJob.h"

namespace bv {

JobResult ExportJob::runJsonLines(JobProgress& progress, const std::atomic_bool& cancelled) {
  CategoriesFile categories(storage(), messages());
  CatHTMLFile fragments(storage(), messages());
  LocationsFile locations(storage(), messages());
  for (TableManager* t : std::initializer_list<TableManager*>{&categories, &fragments, &locations})
    if (t->open() != kOpened) return JobResult::failed(t->lastError());
  const bool selected = settings_.selected();
  auto chosen = [&](const QString& category) {
    return !selected || equalsCaseBlind(category, settings_.category);
  };
  JsonLinesWriter writer(settings_.fileName, settings_.passwords);
  writer.begin();
  bool ended = !goOnAfterProblems(writer);
  bool stopped = false;
  // Each kind in its key order; a record is written as it is read.
  auto write = [&](auto& file, const QString& key, auto&& accept) {
    if (ended || stopped) return;
    file.scan(KeyRange{key}, nullptr, [&](auto&& r) {
      if (cancelled) {
        stopped = true;
        return false;
      }
      if (!accept(r)) return true;
      writer.add(r);
      if (writer.anyProblem() && !goOnAfterProblems(writer)) {
        ended = true;
        return false;
      }
      return true;
    });
  };
  write(categories, QStringLiteral("K_Category"),
        [&](const CategoryRecord& c) { return chosen(c.Category); });
  write(fragments, QStringLiteral("KeyCategoryHTML"),
        [&](const CatHTMLRecord& f) { return chosen(f.Category); });
  const qint64 total = locations.records();
  qint64 read = 0;
  int shownPercent = 0;
  write(locations,
        settings_.descriptionOrder() ? QStringLiteral("K_Description")
                                     : QStringLiteral("K_CategoryLocation"),
        [&](const LocationRecord& r) {
          ++read;
          const int percent = total > 0 ? static_cast<int>(read * 100 / total) : 100;
          if (percent != shownPercent) {
            shownPercent = percent;
            progress.setText(QStringLiteral("%1% Completed").arg(percent));
          }
          progress.setProgress(read, total);
          if (!chosen(r.Category)) return false;
          ++written_;
          return true;
        });
  const TableManager* broken = nullptr;
  for (const TableManager* t :
       std::initializer_list<const TableManager*>{&categories, &fragments, &locations})
    if (!broken && t->readFailed()) broken = t;
  if (ended || broken) {
    // A run ended at a failure, or a read that broke off, puts no file in place.
    writer.abandon();
    return JobResult::failed(ended ? firstProblem_ : broken->lastError());
  }
  writer.finish();
  goOnAfterProblems(writer);
  if (!firstProblem_.isEmpty()) return JobResult::failed(firstProblem_);
  if (stopped) return JobResult::cancelled();
  return JobResult::done(QString::number(written_));
}

}  // namespace bv
