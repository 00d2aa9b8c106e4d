// The validation run: reads the candidates in key order a slice at a time,
// tests them through the queue of many requests at once, and writes the
// results in short transactions.
#include "validator/LinkValidation.h"

#include <QElapsedTimer>
#include <unordered_map>

#include "data/DayDate.h"
#include "data/FileManager.h"
#include "data/StandardMessages.h"
#include "validator/LinkTestQueue.h"
#include "validator/LinkVerdict.h"

namespace bv {
namespace {

// How the run names its view of the Locations table in its messages.
const QString kProcessView = QStringLiteral("Process:View");

struct Candidate {
  qint64 position = 0;
  int before = 0;
};

struct Decided {
  qint64 position = 0;
  LinkVerdict verdict;
};

}  // namespace

struct LinkValidation::Impl {
  Storage& storage;
  MessageService& messages;
  ValidationOptions options;
  std::unique_ptr<HttpClient> client;
  Filter filter;
  std::function<int()> today = [] { return bv::today(); };
};

LinkValidation::LinkValidation(Storage& storage, MessageService& messages,
                               ValidationOptions options)
    : d_(new Impl{storage, messages, std::move(options), nullptr, {}}) {}

LinkValidation::~LinkValidation() = default;

void LinkValidation::setClient(std::unique_ptr<HttpClient> client) {
  d_->client = std::move(client);
}

void LinkValidation::setFilter(Filter filter) {
  d_->filter = std::move(filter);
}

void LinkValidation::setToday(std::function<int()> today) {
  d_->today = std::move(today);
}

bool LinkValidation::isWebAddress(const QString& location) {
  return location.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

LinkValidation::End LinkValidation::run(const std::atomic_bool& cancelled) {
  LocationsFile locations(d_->storage, d_->messages);
  if (locations.open() != kOpened) return End::Failed;
  const KeyRange range{QStringLiteral("K_CategoryLocation"), 0, d_->filter};
  qint64 total = locations.records();
  qint64 met = 0;
  // One read in key order of the addresses alone keeps the positions of the
  // candidates (eight bytes each; a read of the key order a slice at a time
  // would seek from the start of a category for every slice); the others are
  // passed over at once. Each candidate is fetched by its position when its
  // turn comes, so its record is as it stands then.
  std::vector<qint64> positions;
  qint64 selected = 0;
  locations.scanFields(range, nullptr, {QStringLiteral("Location")}, [&](const FieldRow& row) {
    ++selected;
    const QByteArrayView location = row.text(0);
    if (isWebAddress(QString::fromUtf8(location.first(qMin<qsizetype>(location.size(), 8)))))
      positions.push_back(row.number(1));
    else
      ++met;
    return true;
  });
  if (locations.readFailed()) return End::Failed;
  // With a query, the run counts only the locations it selects.
  if (!d_->filter.isEmpty()) total = selected;
  auto progress = [&] {
    if (onProgress) onProgress(met, total);
  };
  progress();

  size_t nextPosition = 0;
  bool readFailed = false;
  std::unordered_map<size_t, Candidate> pending;  // by the link's number
  size_t nextIndex = 0;
  auto next = [&](QString& url) -> bool {
    while (nextPosition < positions.size()) {
      auto record = locations.fetchPosition(positions[nextPosition++]);
      if (locations.readFailed()) {
        readFailed = true;
        return false;
      }
      // Deleted or changed meanwhile into an address that is not tested: passed over.
      if (!record || !isWebAddress(record->Location)) {
        ++met;
        continue;
      }
      url = clip(record->Location);
      pending.emplace(nextIndex++, Candidate{record->position, record->Validated});
      return true;
    }
    positions = {};  // all handed on
    return false;
  };

  // Writing: the decided results wait in a batch; a flush writes them in one
  // short transaction.
  std::vector<Decided> batch;
  QElapsedTimer sinceFlush;
  sinceFlush.start();
  auto flush = [&]() -> bool {
    sinceFlush.restart();
    if (batch.empty()) return true;
    std::vector<Decided> writing = std::move(batch);
    batch.clear();
    QString error;
    if (!d_->storage.begin(&error)) {
      d_->messages.show(msg::recordNotUpdated(error, kProcessView));
      return false;
    }
    int written = 0;
    for (const Decided& one : writing) {
      auto record = locations.fetchPosition(one.position);
      if (!record) continue;  // deleted meanwhile: nothing to record
      const LinkVerdict& v = one.verdict;
      record->Validated = decided(v.result) ? static_cast<int>(v.result) : 0;
      record->LastValidated = d_->today();
      if (v.movedTo) record->MovedTo = *v.movedTo;
      if (v.custom2) record->Custom2 = *v.custom2;
      if (locations.tryUpdate(*record)) {
        ++written;
        continue;
      }
      error = locations.lastError();
      // What was written before keeps its new values, unless the store failed
      // the batch as a whole (a full disk): then none of it is kept.
      if (written > 0 && !d_->storage.transactionFailed()) {
        if (!d_->storage.commit()) d_->storage.rollback();
      } else {
        d_->storage.rollback();
      }
      d_->messages.show(msg::recordNotUpdated(error, kProcessView));
      return false;
    }
    if (d_->storage.commit(&error)) return true;
    d_->storage.rollback();
    d_->messages.show(msg::recordNotUpdated(error, kProcessView));
    return false;
  };

  // An undetermined result leaves the location alone.
  auto handle = [&](LinkFinished& link) -> bool {
    auto found = pending.find(link.index);
    if (found == pending.end()) return true;
    const Candidate c = found->second;
    pending.erase(found);
    LinkVerdict verdict = judgeLink(link);
    LinkOutcome o;
    o.position = c.position;
    o.location = link.url;
    o.result = verdict.result;
    o.status = link.answer.http ? link.answer.status : 0;
    o.movedTo = verdict.movedTo.value_or(QString());
    o.errorText = link.answer.errorText;
    o.reason = verdict.reason;
    o.before = c.before;
    o.seconds = link.seconds;
    if (o.result != LinkTestResult::Undetermined) batch.push_back({c.position, std::move(verdict)});
    ++met;
    if (onTested) onTested(o);
    progress();
    return true;
  };

  if (!d_->client) d_->client = makeHttpClient(d_->options.http);
  LinkTestQueue queue(d_->client.get(), queueLimits(d_->options));
  // Without a client (no session could be opened) every test is undetermined.
  const LinkTestQueue::End end = queue.run(
      cancelled, handle,
      [&] {
        if (readFailed) return false;
        return (batch.size() < size_t(d_->options.batchSize) &&
                sinceFlush.elapsed() < d_->options.batchMs) ||
               flush();
      },
      next);
  if (readFailed) return End::Failed;
  if (!flush() || end == LinkTestQueue::End::Stopped) return End::Failed;
  return end == LinkTestQueue::End::Cancelled ? End::Cancelled : End::Done;
}

}  // namespace bv
