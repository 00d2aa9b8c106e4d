// Keeping the hosts' slots busy in turn, with the second tries and the probes.
#include "validator/LinkTestQueue.h"

#include <QElapsedTimer>
#include <QUrl>
#include <deque>
#include <limits>
#include <memory>
#include <thread>
#include <unordered_map>

#include "validator/PageChecks.h"

namespace bv {
namespace {

// Drives many link requests at once and shares the slots fairly among hosts. A link goes from the
// source to its host's waiting list, then in flight, then to the caller's callback, unless it
// waits in delayed_ for a second try or is parked on its folder's probe. go() repeats one round:
// promote due retries, start what fits, take answers. Hosts get turns through turn_, so a change
// that can make a host ready must be followed by offerTurn(), or its links could stay waiting.
constexpr int kLongestRetryAfter = 10;  // seconds; a longer wait is not waited for
constexpr int kMostProbesKept = 20000;  // folders remembered; beyond, the finished ones are let go

struct Item {
  LinkFinished link;
  QString host;
  bool probe = false;
  QString address;  // of a probe: the address it asks for (link.url is its folder)
  qint64 firstStartMs = -1;
  qint64 notBeforeMs = 0;
};

// inTurn is true just while the host's name stands in turn_, which keeps a name from being queued
// there twice.
struct Host {
  std::deque<Item> waiting;
  int inFlight = 0;
  bool inTurn = false;
};

// A probe per folder: its links wait for it, then compare with its summary.
struct Probe {
  bool done = false;
  PageSummary summary;
  std::vector<Item> parked;
};

// A reset is retried whatever else the answer says; a 429 or 503 only with a wait of 0 to 10
// seconds, so 10 is waited for and 11 makes the answer final.
bool retryable(const HttpAnswer& a) {
  if (a.failure == HttpFailure::Reset) return true;
  return a.answered && a.http && (a.status == 429 || a.status == 503) && a.retryAfterSeconds >= 0 &&
         a.retryAfterSeconds <= kLongestRetryAfter;
}

bool passedStatus(const HttpAnswer& a) {
  return a.started && a.answered && a.http && a.status >= 200 && a.status < 300;
}

class Run {
 public:
  Run(HttpClient* client, const QueueLimits& limits, const std::atomic_bool& cancelled,
      const LinkTestQueue::Answered& answered, LinkTestQueue::Source next)
      : client_(client),
        limits_(limits),
        cancelled_(cancelled),
        answered_(answered),
        next_(std::move(next)) {
    clock_.start();
  }

  LinkTestQueue::End go(const std::function<bool()>& between) {
    if (!client_) return answerUnstarted();
    for (;;) {
      if (cancelled_) return stop(LinkTestQueue::End::Cancelled);
      promoteDue();
      dispatch();
      // With nothing in flight after dispatch(), nothing is waiting either, since every host has
      // free slots then. No link can still be parked, as its probe would be queued or in flight.
      if (inFlight_.empty()) {
        if (delayed_.empty()) break;
        if (between && !between()) return stop(LinkTestQueue::End::Stopped);
        // Only second tries wait: sleep a little, then look again.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(qBound(qint64(1), untilDue(), qint64(50))));
        continue;
      }
      // A retry due in 30 ms gives a wait of 30, an overdue one 1 and one due in 5 s 100, so the
      // cancel flag is looked at again soon.
      const int wait = delayed_.empty() ? 100 : int(qBound(qint64(1), untilDue(), qint64(100)));
      for (HttpAnswer& answer : client_->take(wait)) {
        auto it = inFlight_.find(answer.id);
        if (it == inFlight_.end()) continue;
        Item item = std::move(it->second);
        inFlight_.erase(it);
        release(item.host);
        if (cancelled_) continue;  // dropped
        if (!answeredItem(std::move(item), std::move(answer)))
          return stop(LinkTestQueue::End::Stopped);
      }
      if (between && !between()) return stop(LinkTestQueue::End::Stopped);
    }
    return cancelled_ ? LinkTestQueue::End::Cancelled : LinkTestQueue::End::Done;
  }

 private:
  // Without a client every link is one whose request could not be set up.
  LinkTestQueue::End answerUnstarted() {
    QString url;
    while (next_ && next_(url)) {
      if (cancelled_) return LinkTestQueue::End::Cancelled;
      LinkFinished link;
      link.index = nextIndex_++;
      link.url = url;
      link.answer.url = url;
      if (!answered_(link)) return LinkTestQueue::End::Stopped;
    }
    return cancelled_ ? LinkTestQueue::End::Cancelled : LinkTestQueue::End::Done;
  }

  LinkTestQueue::End stop(LinkTestQueue::End end) {
    client_->abortAll();
    return end;
  }
  qint64 now() const { return clock_.elapsed(); }
  // Zero or negative when a retry is overdue, hence the callers' lower bound of 1. Ask only while
  // delayed_ has items; otherwise the result is no real wait.
  qint64 untilDue() const {
    qint64 first = std::numeric_limits<qint64>::max();
    for (const Item& i : delayed_) first = qMin(first, i.notBeforeMs);
    return first - now();
  }

  void offerTurn(const QString& name, Host& h) {
    if (!h.inTurn && !h.waiting.empty() && h.inFlight < limits_.perHost) {
      h.inTurn = true;
      turn_.push_back(name);
    }
  }
  void queueItem(Item item, bool first) {
    Host& h = hosts_[item.host];
    // Copied first, because the item is moved away below and takes its host string along.
    const QString name = item.host;
    if (first)
      h.waiting.push_front(std::move(item));
    else
      h.waiting.push_back(std::move(item));
    ++buffered_;
    offerTurn(name, h);
  }
  void release(const QString& name) {
    Host& h = hosts_[name];
    --h.inFlight;
    offerTurn(name, h);
  }

  // Reads links ahead until enough wait or the source is done.
  void fill() {
    if (!next_) return;
    QString url;
    while (buffered_ < limits_.readAhead && next_(url)) {
      Item item;
      item.link.index = nextIndex_++;
      item.link.url = url;
      item.host = QUrl(url).host().toLower();
      queueItem(std::move(item), false);
    }
    // A buffer still short after the loop means the source returned false, so it is dropped and
    // not asked again.
    if (buffered_ < limits_.readAhead) next_ = {};
  }

  void promoteDue() {
    const qint64 t = now();
    for (size_t i = 0; i < delayed_.size();) {
      if (delayed_[i].notBeforeMs <= t) {
        Item item = std::move(delayed_[i]);
        delayed_.erase(delayed_.begin() + qsizetype(i));
        queueItem(std::move(item), true);
      } else {
        ++i;
      }
    }
  }

  // Starts requests, host by host in turn, while there is room.
  void dispatch() {
    while (inFlight_.size() < size_t(limits_.concurrency)) {
      fill();
      if (turn_.empty()) break;
      const QString name = turn_.front();
      turn_.pop_front();
      Host& h = hosts_[name];
      h.inTurn = false;
      if (h.waiting.empty() || h.inFlight >= limits_.perHost) continue;
      Item item = std::move(h.waiting.front());
      h.waiting.pop_front();
      --buffered_;
      // Set once, so a second try keeps the first start: started at 2000 ms and finished at 5400
      // ms makes 3.4 seconds, the wait included.
      if (item.firstStartMs < 0) item.firstStartMs = now();
      const quint64 id = client_->start(item.probe ? item.address : item.link.url);
      ++h.inFlight;
      inFlight_.emplace(id, std::move(item));
      // One start per turn, then back to the end of the line: with hosts A and B ready, the starts
      // go A, B, A, B until perHost or concurrency is reached.
      offerTurn(name, h);
    }
  }

  bool finish(Item& item) {
    item.link.seconds = double(now() - item.firstStartMs) / 1000.0;
    return answered_(item.link);
  }

  bool answeredItem(Item item, HttpAnswer answer) {
    if (item.probe) return probeAnswered(item, answer);
    // tries is raised here, so a second retryable answer is taken as final. A Retry-After of 3
    // puts notBeforeMs 3000 ms ahead.
    if (item.link.tries == 1 && retryable(answer)) {
      item.link.tries = 2;
      item.link.waitedSeconds =
          answer.failure == HttpFailure::Reset ? 0 : qMax(0, answer.retryAfterSeconds);
      item.notBeforeMs = now() + qint64(item.link.waitedSeconds) * 1000;
      delayed_.push_back(std::move(item));
      return true;
    }
    answer.url = item.link.url;  // as asked, though a second try asked again
    item.link.answer = std::move(answer);
    if (!passedStatus(item.link.answer)) return finish(item);
    item.link.pageFailure = pageRuleFailure(item.link.url, item.link.answer);
    if (!item.link.pageFailure.isEmpty() || !limits_.probe) return finish(item);
    const QString folder = probeFolder(item.link.url);
    if (folder.isEmpty()) return finish(item);
    auto found = probes_.find(folder);
    if (found != probes_.end() && found->second.done) {
      judge(item, found->second.summary);
      return finish(item);
    }
    if (found == probes_.end()) {
      forgetProbes();
      Item probe;
      probe.probe = true;
      probe.host = item.host;
      probe.address = probeAddress(folder);
      probe.link.url = folder;
      // Keyed by the folder, which probe.link.url also holds, so that probeAnswered() finds the
      // entry. The probe goes to the front of its host's list because links are held up by it.
      found = probes_.emplace(folder, Probe{}).first;
      queueItem(std::move(probe), true);
    }
    found->second.parked.push_back(std::move(item));
    return true;
  }

  // The probe's own answer is neither retried nor handed to the caller. Whatever it is, its
  // summary settles the parked links and later ones of the same folder.
  bool probeAnswered(Item& probe, const HttpAnswer& answer) {
    auto found = probes_.find(probe.link.url);
    if (found == probes_.end()) return true;
    Probe& p = found->second;
    p.done = true;
    p.summary = summarizePage(answer);
    std::vector<Item> parked = std::move(p.parked);
    p.parked.clear();
    for (Item& item : parked) {
      judge(item, p.summary);
      if (cancelled_) return true;
      if (!finish(item)) return false;
    }
    return true;
  }

  static void judge(Item& item, const PageSummary& probe) {
    if (sameAsProbe(summarizePage(item.link.answer), probe))
      item.link.pageFailure = kSoftNotFoundReason;
  }

  // Unfinished probes stay, since parked links depend on them, so the map can grow past the limit.
  // A folder let go is probed again when a later link needs it.
  void forgetProbes() {
    if (probes_.size() < size_t(kMostProbesKept)) return;
    for (auto it = probes_.begin(); it != probes_.end();)
      it = it->second.done ? probes_.erase(it) : std::next(it);
  }

  HttpClient* client_;
  QueueLimits limits_;
  const std::atomic_bool& cancelled_;
  const LinkTestQueue::Answered& answered_;
  LinkTestQueue::Source next_;
  QElapsedTimer clock_;
  std::unordered_map<QString, Host> hosts_;
  std::deque<QString> turn_;
  std::unordered_map<quint64, Item> inFlight_;
  std::vector<Item> delayed_;
  std::unordered_map<QString, Probe> probes_;
  int buffered_ = 0;
  size_t nextIndex_ = 0;
};

}  // namespace

LinkTestQueue::LinkTestQueue(HttpClient* client, QueueLimits limits)
    : client_(client), limits_(limits) {
  // A zero in any of these would start no request and end the run as Done with nothing tested.
  limits_.concurrency = qMax(1, limits_.concurrency);
  limits_.perHost = qMax(1, limits_.perHost);
  limits_.readAhead = qMax(1, limits_.readAhead);
}

void LinkTestQueue::add(const QString& url) {
  urls_.push_back(url);
}

LinkTestQueue::End LinkTestQueue::run(const std::atomic_bool& cancelled, const Answered& answered,
                                      const std::function<bool()>& between, Source next) {
  if (!next) {
    // The position lives in the lambda, so each run() starts again at the first added link.
    next = [this, i = size_t(0)](QString& url) mutable {
      if (i >= urls_.size()) return false;
      url = urls_[i++];
      return true;
    };
  }
  Run run(client_, limits_, cancelled, answered, std::move(next));
  return run.go(between);
}

}  // namespace bv
