#pragma once
// The ten steps of one link test, without a window: the Link Test window runs
// one a second, a validation run of many links runs them all at once on an
// answer already in. The result and the findings are the same either way.
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "data/LinkTestResult.h"
#include "platform/HttpClient.h"

namespace bv {

class LinkTestSteps {
 public:
  static constexpr int kLastStep = 10;

  // `url` is the location text; trailing spaces are removed.
  LinkTestSteps(const QString& url, HttpSession& session);

  const QString& testedUrl() const { return url_; }
  int step() const { return step_; }
  // -1 once cancelled, whatever a step still running concludes.
  LinkTestResult result() const { return cancelled_ ? LinkTestResult::Cancelled : result_; }
  bool finished() const { return step_ >= kLastStep; }

  // The step count rises by one; returns the step that runs next.
  int advance() { return ++step_; }
  // Whether the step about to run waits for the server (step 2).
  bool waits() const { return step_ == 2; }
  // Runs the step the count stands at and returns the lines it adds to the
  // status list. `abort` drops a request in flight.
  QStringList runStep(const std::atomic_bool* abort = nullptr);
  void cancel() { cancelled_ = true; }

  // What the test found for the location record (URL:MovedTo, URL:Custom2);
  // set only by the steps that ran.
  std::optional<QString> movedTo, custom2;

  // Runs every step at once (for an answer already in) and returns the result.
  LinkTestResult runAll();

 private:
  void takeResponseText();
  void jumpToEnd() { step_ = kLastStep; }

  QString url_;
  HttpSession& session_;
  int step_ = 0;
  LinkTestResult result_ = LinkTestResult::Undetermined;
  std::atomic_bool cancelled_{false};
  QString statusText_;
};

// Whether the final answer is a good one: over HTTP or HTTPS a 2xx status,
// otherwise the library's success.
bool answerPasses(const HttpAnswer& answer);

}  // namespace bv
