#include "transfer/PreviousVersionImportJob.h"

#include "data/FileManager.h"
#include "data/Storage.h"
#include "transfer/ImportMessages.h"

namespace bv {

bool isPreviousVersionFileName(const QString& fileName) {
  return fileName.contains(QLatin1String("URL_L.TPS"), Qt::CaseInsensitive);
}

JobResult PreviousVersionImportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  added_ = 0;
  Storage& store = storage();
  store.setNamedFile(fileName_);
  const TableDesc& table = ImportLocationRecord::table();
  // The old file is only read: a missing one is not made, a foreign one not changed.
  const Storage::Opened o = store.openTable(table, false, true, store.options().lockRecoveryMs);
  if (o.result != kOpened) {
    messages().show(msg::documentNotOpened(store.filePath(table), o.errorText));
    return JobResult::failed(o.errorText);
  }
  ImportLocationsFile old(store, messages());
  old.adoptOpen(true);
  LocationsFile locations(store, messages());
  if (locations.open() != kOpened) return JobResult::failed(locations.lastError());
  const qint64 total = old.records();
  if (old.readFailed() || !locations.beginBatch()) return JobResult::failed(old.lastError());
  progress.setText(QString());
  qint64 done = 0;
  bool stopped = false;
  old.scan(KeyRange{QStringLiteral("K_Location")}, nullptr, [&](ImportLocationRecord&& was) {
    if (cancelled) {
      stopped = true;
      return false;
    }
    LocationRecord r;
    r.Location = was.Location;
    r.Description = was.Description;
    r.Category = was.Category;
    r.Rating = was.Rating;
    r.Keyword = was.Keyword;
    if (locations.insert(r)) ++added_;
    progress.setProgress(++done, total);
    return true;
  });
  if (!locations.flushBatch()) added_ = 0;
  old.close();
  store.setNamedFile(QString());
  if (stopped) return JobResult::cancelled();
  return JobResult::done();
}

}  // namespace bv
