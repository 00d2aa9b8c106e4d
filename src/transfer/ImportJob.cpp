#include "transfer/ImportJob.h"

#include <QFile>

#include "data/RegularFile.h"
#include "data/Storage.h"
#include "data/Text.h"
#include "formats/ReadAhead.h"
#include "locations/SchemeKeyword.h"
#include "transfer/FavoritesList.h"
#include "transfer/ImportMessages.h"
#include "transfer/ImportRules.h"

namespace bv {

ImportJob::ImportJob(ImportChoices choices, CategoryQuestion* question)
    : choices_(std::move(choices)), question_(question) {}

ImportJob::~ImportJob() = default;

JobResult ImportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  added_ = 0;
  passedOver_ = {};
  pending_.reset();
  QFile file(choices_.fileName);
  QString error;
  // Only a regular file: a device would be read without end, a FIFO waited on for ever.
  if (!openRegularFile(file, &error)) {
    messages().show(msg::documentNotOpened(choices_.fileName, error));
    return JobResult::failed(error);
  }
  if (choices_.type == DocumentType::JsonLines) return runJsonLines(file, progress, cancelled);
  LocationsFile locations(storage(), messages());
  CategoriesFile categories(storage(), messages());
  if (locations.open() != kOpened || categories.open() != kOpened)
    return JobResult::failed(locations.lastError());
  if (!locations.beginBatch()) return JobResult::failed(locations.lastError());
  ImportRules rules(categories, choices_.method, choices_.selectedCategory, question_);
  locations_ = &locations;
  rules_ = &rules;
  progress.setText(QStringLiteral("Importing"));
  progress.setProgress(0, file.size());
  const ReadOutcome read =
      readDocumentAhead(file, choices_.type, *this, [&](qint64 done, qint64 total) {
        progress.setProgress(done, total);
        return !cancelled && !storage().transactionFailed();  // a failed batch takes no more
      });
  addPending();  // also after "Cancel": the location read last is whole
  locations_ = nullptr;
  rules_ = nullptr;
  const bool kept = locations.flushBatch();  // a failure is shown as the transaction's message
  if (!read.errorText.isEmpty())
    messages().show(msg::documentNotOpened(choices_.fileName, read.errorText));
  if (!kept) {  // nothing of the batch is kept (a full disk)
    added_ = 0;
    return JobResult::failed(locations.lastError());
  }
  return JobResult::done(msg::urlsImportedText(added_, passedOver_));
}

void ImportJob::location(const FoundLocation& found) {
  addPending();
  // A note after a location passed over belongs to none (pending_ stays empty).
  if (const PassOver reason = passOverReason(found.location); reason != PassOver::None)
    return passedOver_.count(reason);
  LocationRecord r;
  r.Location = found.location;
  r.Description = found.description;
  r.SiteInfo = found.siteInfo;
  r.Rating = found.rating;
  r.LastVisit = found.lastVisit;
  if (!found.tags.isEmpty())
    r.Comments = cutToWidth(QStringLiteral("Tags: ") + found.tags.join(QStringLiteral(", ")),
                            fieldWidth<LocationRecord>("Comments"));
  if (choices_.folderPath && !found.folders.isEmpty())
    r.Category =
        rules_->determineCategory(folderCategory(found.folders.first(), found.folders.mid(1)), r,
                                  fieldWidth<LocationRecord>("Category"));
  else
    r.Category = rules_->determineCategory(found.category, r);
  r.Keyword = schemeKeyword(r.Location);
  r.OriginalFilename = choices_.fileName;
  pending_ = std::move(r);
}

void ImportJob::addPending() {
  if (!pending_) return;
  LocationRecord r = std::move(*pending_);
  pending_.reset();
  // The category check shows its message; a present address is refused silently.
  if (!rules_->isKnown(r.Category)) {
    if (!locations_->checkFields(r, true)) return;
    rules_->noteKnown(r.Category);
  }
  if (locations_->tryInsert(r)) ++added_;
}

void ImportJob::locationNote(const QString& text) {
  // A bookmark file's "<DD>" line is the site info of the link before it:
  // given to the record before it is added, so it is written once.
  if (pending_) pending_->SiteInfo = text;
}

void ImportJob::folderHeading(const QString&) {
  addPending();  // a folder's "<DD>" describes the folder, not the link before it
}

void ImportJob::folderNote(const QString& folder, const QString& text) {
  rules_->describeFolder(folder, text);
}

}  // namespace bv
