#pragma once
// "&Validate All Links" as a job: the validation run on the job's worker
// thread and store connection, its progress as "Testing Link n of total".
#include "jobs/Job.h"
#include "validator/ValidatorSettings.h"

namespace bv {

class ValidateAllLinksJob : public Job {
 public:
  explicit ValidateAllLinksJob(ValidationOptions options) : options_(std::move(options)) {}
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;

 private:
  ValidationOptions options_;
};

QString testingLinkText(qint64 met, qint64 total);

}  // namespace bv
