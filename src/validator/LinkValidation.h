#pragma once
// The validation of all locations: every location whose address begins with
// "http://" or "https://" (any case of the scheme), in the order of
// URL:K_CategoryLocation (or those of them that a query selects), is tested
// with many requests at once (at most so many per host). The locations are
// read a slice at a time, so a run's memory does not grow with the table, and
// the results are written in short transactions of a prepared batch. Used by
// the "&Validate All Links" job and by brenvolt-cli validate.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "data/Filter.h"
#include "data/LinkTestResult.h"
#include "platform/HttpClient.h"
#include "validator/ValidatorSettings.h"

namespace bv {

class MessageService;
class Storage;

struct LinkOutcome {
  qint64 position = 0;
  QString location;
  LinkTestResult result = LinkTestResult::Undetermined;
  int status = 0;   // the final HTTP status, 0 when none came
  QString movedTo;  // what the test left in URL:MovedTo, empty when nothing
  QString errorText;
  QString reason;      // why it passed or failed, in words
  int before = 0;      // URL:Validated before the run (0 unknown, 1 passed, 2 failed)
  double seconds = 0;  // the link's own time, from its first request to its verdict
};

// Whether the outcome turns a location that passed before into a failed one, or back.
inline bool failsNow(const LinkOutcome& o) {
  return o.before == 1 && o.result == LinkTestResult::Failed;
}
inline bool passesNow(const LinkOutcome& o) {
  return o.before == 2 && o.result == LinkTestResult::Passed;
}

class LinkValidation {
 public:
  enum class End { Done, Cancelled, Failed };

  LinkValidation(Storage& storage, MessageService& messages, ValidationOptions options);
  ~LinkValidation();

  // Puts in the client the requests go through (tests); by default libcurl's.
  void setClient(std::unique_ptr<HttpClient> client);
  // Tests only the locations the filter selects (a compiled query); by default all.
  void setFilter(Filter filter);
  // The day written into URL:LastValidated; by default today.
  void setToday(std::function<int()> today);

  // Called for each tested location as its result is decided (it is written
  // with the next batch; when undetermined, the location is left alone);
  // `met` counts the locations done or passed over, `total` is the number of
  // records when the run started.
  std::function<void(const LinkOutcome&)> onTested;
  std::function<void(qint64 met, qint64 total)> onProgress;

  // Runs until every location is done, `cancelled` turns true (results
  // decided are written, those in flight are dropped and their locations stay
  // as they were), or a write fails (the standard "Record was not updated"
  // message, then the run stops).
  End run(const std::atomic_bool& cancelled);

  // Whether a location is one the validation tests.
  static bool isWebAddress(const QString& location);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace bv
