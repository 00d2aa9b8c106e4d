#pragma once
// The document import: reads the document with the reader for its kind and
// adds each location it finds to the Locations table (category by the chosen
// method, keyword from the scheme, a try-insert that refuses a present
// address silently); addresses that open no page, and those longer than their
// field, are passed over and counted. Every record is added inside one batch of the store, so
// a killed import leaves the table as it was; a cancelled one keeps what it added.
#include <QIODevice>
#include <optional>

#include "data/FileManager.h"
#include "formats/DocumentEvents.h"
#include "jobs/Job.h"
#include "transfer/CategoryQuestion.h"
#include "transfer/ImportChoices.h"
#include "transfer/PassedOver.h"

namespace bv {

class ImportRules;

class ImportJob final : public Job, private DocumentEvents {
 public:
  explicit ImportJob(ImportChoices choices, CategoryQuestion* question = nullptr);
  ~ImportJob() override;

  // Done with the count text ("n URL(s) imported."), also after "Cancel";
  // failed when the document or a table could not be opened, or when the
  // batch could not be kept (then nothing was added).
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  int added() const { return added_; }
  const PassedOver& passedOver() const { return passedOver_; }

 private:
  // A JSON Lines file: its categories, fragments and whole locations (JsonLinesImport.cpp).
  JobResult runJsonLines(QIODevice& file, JobProgress& progress, const std::atomic_bool& cancelled);
  void location(const FoundLocation& found) override;
  void locationNote(const QString& text) override;
  void folderHeading(const QString& name) override;
  void folderNote(const QString& folder, const QString& text) override;
  void addPending();

  ImportChoices choices_;
  CategoryQuestion* question_;
  LocationsFile* locations_ = nullptr;
  ImportRules* rules_ = nullptr;
  int added_ = 0;
  PassedOver passedOver_;
  // The location found last, added when the next one (or a folder, or the end)
  // comes, so that a "<DD>" line after it is part of the record.
  std::optional<LocationRecord> pending_;
};

}  // namespace bv
