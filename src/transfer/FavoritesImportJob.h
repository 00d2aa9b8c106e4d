#pragma once
// The favorites import: every Internet shortcut of the favorites list becomes
// a location filed under its folders, each added with a try-insert inside one
// batch; a file without an address is passed over. Its progress is the row
// at work ("Loading " and its address).
#include <QElapsedTimer>

#include "transfer/FavoritesJob.h"

namespace bv {

class FavoritesImportJob final : public FavoritesJob {
  Q_OBJECT
 public:
  using FavoritesJob::FavoritesJob;

  // Done with "n bookmark(s) imported."; cancelled (keeping what was added)
  // after "Exit"; failed when there is no folder or the batch was not kept.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  int added() const { return added_; }

 private:
  int added_ = 0;
};

// "Loading " and the address: the text of the row at work.
QString loadingText(const QString& url);

// The progress of an import over a list: the row at work and its address, a
// few times a second rather than for every row.
class LoadingProgress {
 public:
  LoadingProgress(JobProgress& progress, qint64 total) : progress_(progress), total_(total) {}
  ~LoadingProgress() { progress_.setProgress(total_, total_); }
  void at(qint64 row, const QString& url);

 private:
  JobProgress& progress_;
  qint64 total_;
  QElapsedTimer sinceText_;
};

}  // namespace bv
