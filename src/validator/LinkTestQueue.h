#pragma once
// Many link tests at once: the requests go out in the order they were added,
// at most so many in flight and so many to one host, and each answer is
// handed on as it comes. Without a client (no session could be opened) every
// request is answered at once as one that could not be set up.
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "platform/HttpClient.h"

namespace bv {

class LinkTestQueue {
 public:
  LinkTestQueue(HttpClient* client, int concurrency, int perHost);

  // Adds a request; its number is the count of those added before.
  void add(const QString& url);
  size_t size() const { return urls_.size(); }
  const QString& url(size_t i) const { return urls_[i]; }

  enum class End { Done, Cancelled, Stopped };
  // Sends the requests and hands each answer to `answered` with the request's
  // number; `between` runs after each round of answers. Either returning false
  // stops the run (Stopped) and drops the requests in flight; so does
  // `cancelled` (Cancelled), and an answer that comes after it is dropped.
  End run(const std::atomic_bool& cancelled,
          const std::function<bool(size_t, const HttpAnswer&)>& answered,
          const std::function<bool()>& between = {});

 private:
  HttpClient* client_;
  int concurrency_;
  int perHost_;
  std::vector<QString> urls_;
  std::vector<QString> hosts_;
};

}  // namespace bv
