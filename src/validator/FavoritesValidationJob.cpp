// The favorites validation job.
#include "validator/FavoritesValidationJob.h"

#include "validator/LinkTestQueue.h"
#include "validator/LinkVerdict.h"
#include "validator/ValidateAllLinksJob.h"

namespace bv {

// Scans the favorites, tests their addresses through the queue and turns each finished link into a
// row's verdict. Earlier results are cleared first, and list_ is stored before testing because
// failed_ and reasons_ hold row numbers into it. A client is made when none is set, and is kept
// for later runs. A run cut short keeps the rows tested so far.
JobResult FavoritesValidationJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  failed_.clear();
  reasons_.clear();
  tested_ = passed_ = 0;
  const auto scanned = scan(cancelled);
  if (!scanned) return cancelled ? JobResult::cancelled() : JobResult::failed({});
  list_ = *scanned;
  if (!client_) client_ = makeHttpClient(options_.http);
  LinkTestQueue queue(client_.get(), queueLimits(options_));
  const int total = int(list_.entries.size());
  for (int row = total - 1; row >= 0; --row) queue.add(list_.entries[size_t(row)].url);
  progress.setText(testingLinkText(0, total));
  progress.setProgress(0, total);
  const auto end = queue.run(cancelled, [&](LinkFinished& link) {
    // The queue numbers links as added, last row first: of 5 rows, index 0 is row 4.
    const int row = total - 1 - int(link.index);
    const LinkVerdict verdict = judgeLink(link);
    const LinkTestResult result = verdict.result;
    if (result == LinkTestResult::Failed) {
      failed_.insert(row);
      // A row without an address fails without asking anything.
      reasons_.insert(row,
                      link.url.trimmed().isEmpty() ? QStringLiteral("no address") : verdict.reason);
    }
    passed_ += result == LinkTestResult::Passed;
    ++tested_;
    emit rowTested(row, result);
    progress.setText(testingLinkText(tested_, total));
    progress.setProgress(tested_, total);
    return true;
  });
  if (end != LinkTestQueue::End::Done) return JobResult::cancelled();
  return JobResult::done();
}

}  // namespace bv
