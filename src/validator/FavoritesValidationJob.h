#pragma once
// The favorites validation: every row of the favorites list is tested, from
// the last to the first, with many tests at once as the validation of all
// links runs them and by the same verdict (a row without an address fails);
// the rows that failed are kept with their reasons. Nothing is written to
// the database.
#include <QHash>
#include <QSet>

#include "data/LinkTestResult.h"
#include "transfer/FavoritesJob.h"
#include "validator/ValidatorSettings.h"

namespace bv {

class FavoritesValidationJob final : public FavoritesJob {
  Q_OBJECT
 public:
  FavoritesValidationJob(ValidationOptions options, QString folder = {},
                         FolderQuestion* question = nullptr)
      : FavoritesJob(std::move(folder), question), options_(std::move(options)) {}
  // The client the tests go through (tests); by default libcurl's.
  void setClient(std::unique_ptr<HttpClient> client) { client_ = std::move(client); }

  // Done when every row was tested; the failed rows are failed() then.
  JobResult run(JobProgress& progress, const std::atomic_bool& cancelled) override;
  // The rows (of the scanned list) whose test failed, and the list itself.
  const QSet<int>& failed() const { return failed_; }
  // Why each failed row failed ("404 Not Found", "connection refused", ...).
  const QHash<int, QString>& reasons() const { return reasons_; }
  const FavoritesScan& list() const { return list_; }
  int tested() const { return tested_; }
  int passed() const { return passed_; }

 signals:
  // Sent from the worker thread as each row's test ends (its LinkTestResult).
  void rowTested(int row, bv::LinkTestResult result);

 private:
  ValidationOptions options_;
  std::unique_ptr<HttpClient> client_;
  FavoritesScan list_;
  QSet<int> failed_;
  QHash<int, QString> reasons_;
  int tested_ = 0;
  int passed_ = 0;
};

}  // namespace bv
