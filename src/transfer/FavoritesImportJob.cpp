// The favorites import job.
#include "transfer/FavoritesImportJob.h"

#include "transfer/FavoritesMessages.h"
#include "transfer/LocationIntake.h"

namespace bv {

QString loadingText(const QString& url) {
  return QStringLiteral("Loading ") + url;
}

// The timer is invalid until its first start, so the first row sets its text at once. After that
// the text changes only when 40 ms have passed, while the row number is passed on for every row.
void LoadingProgress::at(qint64 row, const QString& url) {
  if (!sinceText_.isValid() || sinceText_.elapsed() >= 40) {
    progress_.setText(loadingText(url));
    sinceText_.start();
  }
  progress_.setProgress(row, total_);
}

JobResult FavoritesImportJob::run(JobProgress& progress, const std::atomic_bool& cancelled) {
  added_ = 0;
  const auto list = scan(cancelled);
  // scan gives nullopt both for a stop and for want of a folder, so the flag tells the two apart.
  if (!list) return cancelled ? JobResult::cancelled() : JobResult::failed({});
  LocationIntake intake(storage(), messages());
  if (!intake.begin()) return JobResult::failed(intake.lastError());
  {
    const qint64 total = qint64(list->entries.size());
    // The inner block ends this object's life before finish is called, and its destructor then
    // sets the progress to the total, even when the loop stopped early.
    LoadingProgress loading(progress, total);
    for (qint64 i = 0; i < total && !cancelled && intake.usable(); ++i) {
      const FavoritesEntry& e = list->entries[size_t(i)];
      loading.at(i, e.url);
      if (!e.url.isEmpty()) intake.add(favoritesLocation(e, list->folder));
    }
  }
  // A cancelled run comes through here too, which is how its locations are kept. added_ is set
  // only after finish succeeds, so a failed run leaves it at 0.
  if (!intake.finish()) return JobResult::failed(intake.lastError());
  added_ = intake.added();
  if (cancelled) return JobResult::cancelled();
  return JobResult::done(msg::bookmarksImportedText(added_));
}

}  // namespace bv
