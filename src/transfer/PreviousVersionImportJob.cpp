#include "transfer/PreviousVersionImportJob.h"

#include <QFileInfo>

#include "data/FileManager.h"
#include "data/RegularFile.h"
#include "data/Storage.h"
#include "transfer/FileInAnyCase.h"
#include "transfer/ImportMessages.h"

namespace bv {

bool isPreviousVersionFileName(const QString& fileName) {
  return fileName.contains(QLatin1String("URL_L.TPS"), Qt::CaseInsensitive);
}

JobResult PreviousVersionImportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  added_ = 0;
  Storage& store = storage();
  LocationsFile locations(store, messages());
  if (locations.open() != kOpened) return JobResult::failed(locations.lastError());
  // The name in any letter case; the file is opened by its real name.
  const FileInAnyCase found = findFileInAnyCase(fileName_);
  if (found.ambiguous()) {
    const QString text = msg::namesDifferOnlyInCase(found.matches);
    messages().show(msg::documentNotOpened(fileName_, text));
    return JobResult::failed(text);
  }
  // A FIFO or a device in the file's place is not opened: it would be waited on for ever.
  if (QFileInfo::exists(found.path)) {
    const QString notRegular = notRegularFileText(found.path);
    if (!notRegular.isEmpty()) {
      messages().show(msg::documentNotOpened(found.path, notRegular));
      return JobResult::failed(notRegular);
    }
  }
  store.setNamedFile(found.path);
  const TableDesc& table = ImportLocationRecord::table();
  // The old file is only read: a missing one is not made, a foreign one not changed.
  const Storage::Opened o = store.openTable(table, false, true, store.options().lockRecoveryMs);
  if (o.result != kOpened) {
    messages().show(msg::documentNotOpened(store.filePath(table), o.errorText));
    return JobResult::failed(o.errorText);
  }
  // The old records are read first and the file let go: a write cannot begin
  // while a file attached read-only takes part in the connection.
  std::vector<ImportLocationRecord> records;
  {
    ImportLocationsFile old(store, messages());
    old.adoptOpen(true);
    records = old.readAll(KeyRange{QStringLiteral("K_Location")});
    const bool failed = old.readFailed();
    old.close();
    store.setNamedFile(QString());
    if (failed) return JobResult::failed(old.lastError());
  }
  if (!locations.beginBatch()) return JobResult::failed(locations.lastError());
  progress.setText(QString());
  const auto total = static_cast<qint64>(records.size());
  qint64 done = 0;
  bool stopped = false;
  for (const auto& was : records) {
    if (store.transactionFailed()) break;  // a failed batch takes no more (a full disk)
    if (cancelled) {
      stopped = true;
      break;
    }
    LocationRecord r;
    r.Location = was.Location;
    r.Description = was.Description;
    r.Category = was.Category;
    r.Rating = was.Rating;
    r.Keyword = was.Keyword;
    if (locations.insert(r)) ++added_;
    progress.setProgress(++done, total);
  }
  if (!locations.flushBatch()) {  // shown as the transaction's message; nothing was kept
    added_ = 0;
    return JobResult::failed(locations.lastError());
  }
  if (stopped) return JobResult::cancelled();
  return JobResult::done();
}

}  // namespace bv
