// Keeping so many link tests in flight, so many per host.
#include "validator/LinkTestQueue.h"

#include <QHash>
#include <QUrl>
#include <deque>
#include <set>

namespace bv {

LinkTestQueue::LinkTestQueue(HttpClient* client, int concurrency, int perHost)
    : client_(client), concurrency_(qMax(1, concurrency)), perHost_(qMax(1, perHost)) {}

void LinkTestQueue::add(const QString& url) {
  urls_.push_back(url);
  hosts_.push_back(QUrl(url).host().toLower());
}

LinkTestQueue::End LinkTestQueue::run(
    const std::atomic_bool& cancelled,
    const std::function<bool(size_t, const HttpAnswer&)>& answered,
    const std::function<bool()>& between) {
  if (!client_) {
    for (size_t i = 0; i < urls_.size(); ++i) {
      if (cancelled) return End::Cancelled;
      HttpAnswer none;
      none.url = urls_[i];
      if (!answered(i, none)) return End::Stopped;
    }
    return End::Done;
  }

  // Per host a queue of requests in order; `ready` orders the hosts that have
  // room by their next request, so the run keeps the order as far as the limits allow.
  QHash<QString, std::deque<size_t>> queues;
  QHash<QString, int> inFlightPerHost;
  std::set<std::pair<size_t, QString>> ready;
  for (size_t i = 0; i < urls_.size(); ++i) queues[hosts_[i]].push_back(i);
  for (auto it = queues.cbegin(); it != queues.cend(); ++it) ready.insert({it->front(), it.key()});
  QHash<quint64, size_t> inFlight;  // request id -> request

  auto dispatch = [&] {
    while (int(inFlight.size()) < concurrency_ && !ready.empty()) {
      auto [index, host] = *ready.begin();
      ready.erase(ready.begin());
      std::deque<size_t>& q = queues[host];
      q.pop_front();
      inFlight.insert(client_->start(urls_[index]), index);
      const int n = ++inFlightPerHost[host];
      if (n < perHost_ && !q.empty()) ready.insert({q.front(), host});
    }
  };
  auto release = [&](const QString& host) {
    const int n = --inFlightPerHost[host];
    std::deque<size_t>& q = queues[host];
    if (n == perHost_ - 1 && !q.empty()) ready.insert({q.front(), host});
  };
  auto stop = [&](End end) {
    client_->abortAll();
    return end;
  };

  dispatch();
  while (!inFlight.isEmpty()) {
    if (cancelled) return stop(End::Cancelled);
    for (HttpAnswer& answer : client_->take(100)) {
      auto it = inFlight.find(answer.id);
      if (it == inFlight.end()) continue;
      const size_t index = *it;
      inFlight.erase(it);
      release(hosts_[index]);
      if (cancelled) continue;  // dropped
      if (!answered(index, answer)) return stop(End::Stopped);
    }
    if (between && !between()) return stop(End::Stopped);
    if (!cancelled) dispatch();
  }
  return cancelled ? End::Cancelled : End::Done;
}

}  // namespace bv
