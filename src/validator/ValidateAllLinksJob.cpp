// The validation job.
#include "validator/ValidateAllLinksJob.h"

namespace bv {

// Runs the link validation as a job: its callbacks count the verdicts, collect the locations whose
// verdict turned and pass the progress on, and its end becomes the job's result.
QString testingLinkText(qint64 met, qint64 total) {
  return QStringLiteral("Testing Link ") + QString::number(met) + QStringLiteral(" of ") +
         QString::number(total);
}

JobResult ValidateAllLinksJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  LinkValidation validation(storage(), messages(), options_);
  changed_.clear();
  validation.onTested = [this](const LinkOutcome& o) {
    // An undetermined link is counted in neither total, so the two may add up to less than the
    // links tested.
    if (o.result == LinkTestResult::Passed) ++passed_;
    if (o.result == LinkTestResult::Failed) ++failed_;
    if (failsNow(o) || passesNow(o)) changed_.push_back(o);
  };
  validation.onProgress = [&progress](qint64 met, qint64 total) {
    progress.setText(testingLinkText(met, total));
    progress.setProgress(met, total);
  };
  switch (validation.run(cancelled)) {
    case LinkValidation::End::Done:
      return JobResult::done();
    case LinkValidation::End::Cancelled:
      return JobResult::cancelled();
    // The validation itself reports the failed write.
    case LinkValidation::End::Failed:
      break;
  }
  return JobResult::failed(QString());
}

}  // namespace bv
