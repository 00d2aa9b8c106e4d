#pragma once
// The copy of the previous version's location table (a file named URL_L.TPS):
// every old location becomes a new one through the Locations table's insert,
// which shows its message for each record it refuses; "Cancel" stops between
// two records and what was added stays. Only locations are taken.
#include "jobs/Job.h"

namespace bv {

class PreviousVersionImportJob final : public Job {
 public:
  explicit PreviousVersionImportJob(QString fileName) : fileName_(std::move(fileName)) {}
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  int added() const { return added_; }

 private:
  QString fileName_;
  int added_ = 0;
};

// Whether the name is one the copy accepts: it holds "URL_L.TPS" (in any letter case).
bool isPreviousVersionFileName(const QString& fileName);

}  // namespace bv
