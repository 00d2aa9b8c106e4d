#pragma once
// "&Validate All Links" as a job: the validation run on the job's worker
// thread and store connection, its progress as "Testing Link n of total",
// and the locations whose verdict turned since the last run.
#include <atomic>
#include <vector>

#include "jobs/Job.h"
#include "validator/LinkValidation.h"
#include "validator/ValidatorSettings.h"

namespace bv {

class ValidateAllLinksJob : public Job {
 public:
  explicit ValidateAllLinksJob(ValidationOptions options) : options_(std::move(options)) {}
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  // The links the run found good and bad so far.
  qint64 passed() const { return passed_; }
  qint64 failed() const { return failed_; }

  // The outcomes that turned a passed location into a failed one or back, in
  // the order they came; read once the job has ended.
  const std::vector<LinkOutcome>& changed() const { return changed_; }

 private:
  ValidationOptions options_;
  std::atomic<qint64> passed_{0}, failed_{0};
  std::vector<LinkOutcome> changed_;
};

QString testingLinkText(qint64 met, qint64 total);

}  // namespace bv
