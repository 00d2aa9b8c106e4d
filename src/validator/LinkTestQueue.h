#pragma once
// Many link tests at once, at the politeness limit: the hosts take turns, at
// most so many requests in flight in all and so many to one host; a 429 or
// 503 with a short Retry-After and a reset connection are tried once more;
// a 2xx page is checked for the signs of a dead page, with one probe per host
// and folder for the run. Each link's outcome is handed on as it is decided.
// Without a client (no session could be opened) every link is answered at
// once as one that could not be set up.
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "platform/HttpClient.h"

namespace bv {

struct QueueLimits {
  int concurrency = 64;  // requests in flight in all
  int perHost = 4;       // requests in flight to one host
  bool probe = true;     // probe a sibling address for soft 404s
  // Links read ahead of the requests, so that every host has work waiting.
  int readAhead = 16384;
};

// What one link's test came to.
struct LinkFinished {
  size_t index = 0;  // the link's number in the order links were given
  QString url;
  HttpAnswer answer;  // the final answer (of the second try when tried again)
  int tries = 1;
  int waitedSeconds = 0;  // the Retry-After waited before the second try
  QString pageFailure;    // why a 2xx page is a dead one, empty when it is not
  double seconds = 0;     // from the link's first request to its verdict
};

class LinkTestQueue {
 public:
  LinkTestQueue(HttpClient* client, QueueLimits limits);

  // Adds a link for run() without a source; its number is the count of those added before.
  void add(const QString& url);
  size_t size() const { return urls_.size(); }
  const QString& url(size_t i) const { return urls_[i]; }

  // The next link in order into `url`; false when there are no more.
  using Source = std::function<bool(QString& url)>;
  using Answered = std::function<bool(LinkFinished&)>;

  enum class End { Done, Cancelled, Stopped };
  // Tests the links of `next` (or those added) and hands each outcome to
  // `answered`; `between` runs after each round of answers. Either returning
  // false stops the run (Stopped) and drops the requests in flight; so does
  // `cancelled` (Cancelled), and an answer that comes after it is dropped.
  End run(const std::atomic_bool& cancelled, const Answered& answered,
          const std::function<bool()>& between = {}, Source next = {});

 private:
  HttpClient* client_;
  QueueLimits limits_;
  std::vector<QString> urls_;
};

}  // namespace bv
