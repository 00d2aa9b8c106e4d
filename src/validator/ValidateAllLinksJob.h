#pragma once
// "&Validate All Links" as a job: the validation run on the job's worker
// thread and store connection, its progress as "Testing Link n of total".
#include <atomic>

#include "jobs/Job.h"
#include "validator/ValidatorSettings.h"

namespace bv {

class ValidateAllLinksJob : public Job {
 public:
  explicit ValidateAllLinksJob(ValidationOptions options) : options_(std::move(options)) {}
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  // The links the run found good and bad so far.
  qint64 passed() const { return passed_; }
  qint64 failed() const { return failed_; }

 private:
  ValidationOptions options_;
  std::atomic<qint64> passed_{0}, failed_{0};
};

QString testingLinkText(qint64 met, qint64 total);

}  // namespace bv
