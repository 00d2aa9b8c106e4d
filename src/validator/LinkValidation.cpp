// The validation run: reads the candidates in key order, tests them through
// the queue of many requests at once, and writes each result as it comes.
#include "validator/LinkValidation.h"

#include <QElapsedTimer>

#include "data/DayDate.h"
#include "data/FileManager.h"
#include "data/StandardMessages.h"
#include "validator/LinkTestQueue.h"
#include "validator/LinkTestSteps.h"

namespace bv {
namespace {

// How the run names its view of the Locations table in its messages.
const QString kProcessView = QStringLiteral("Process:View");

struct Candidate {
  qint64 position = 0;
  QString url;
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
  qint64 total = locations.records();

  // The candidates in key order; the others are passed over at once.
  std::vector<Candidate> candidates;
  qint64 met = 0;
  const KeyRange range{QStringLiteral("K_CategoryLocation"), 0, d_->filter};
  locations.scan(range, nullptr, [&](LocationRecord&& r) {
    if (isWebAddress(r.Location))
      candidates.push_back({r.position, clip(r.Location)});
    else
      ++met;
    return true;
  });
  if (locations.readFailed()) return End::Failed;
  // With a query, the run counts only the locations it selects.
  if (!d_->filter.isEmpty()) total = met + static_cast<qint64>(candidates.size());
  auto progress = [&] {
    if (onProgress) onProgress(met, total);
  };
  progress();

  if (!d_->client) d_->client = makeHttpClient(d_->options.http);
  LinkTestQueue queue(d_->client.get(), d_->options.concurrency, d_->options.perHost);
  for (const Candidate& c : candidates) queue.add(c.url);

  // Writing: one transaction per batch of results.
  bool batchOpen = false;
  int inBatch = 0;
  QElapsedTimer sinceFlush;
  sinceFlush.start();
  auto flush = [&]() -> bool {
    sinceFlush.restart();
    if (!batchOpen) return true;
    batchOpen = false;
    inBatch = 0;
    QString error;
    if (d_->storage.commit(&error)) return true;
    d_->storage.rollback();
    d_->messages.show(msg::recordNotUpdated(error, kProcessView));
    return false;
  };
  auto write = [&](const Candidate& c, const LinkTestSteps& steps) -> bool {
    auto record = locations.fetchPosition(c.position);
    if (!record) return true;  // deleted meanwhile: nothing to record
    record->Validated = decided(steps.result()) ? static_cast<int>(steps.result()) : 0;
    record->LastValidated = d_->today();
    if (steps.movedTo) record->MovedTo = *steps.movedTo;
    if (steps.custom2) record->Custom2 = *steps.custom2;
    if (!batchOpen) {
      QString error;
      if (!d_->storage.begin(&error)) {
        d_->messages.show(msg::recordNotUpdated(error, kProcessView));
        return false;
      }
      batchOpen = true;
    }
    if (locations.tryUpdate(*record)) {
      ++inBatch;
      return true;
    }
    const QString error = locations.lastError();
    // What was written before keeps its new values, unless the store failed
    // the batch as a whole (a full disk): then none of it is kept.
    if (inBatch > 0 && !d_->storage.transactionFailed()) {
      flush();
    } else {
      d_->storage.rollback();
      batchOpen = false;
    }
    d_->messages.show(msg::recordNotUpdated(error, kProcessView));
    return false;
  };

  // An undetermined result leaves the location alone.
  auto handle = [&](const Candidate& c, const HttpAnswer& answer) -> bool {
    HttpSession session(answer);
    LinkTestSteps steps(c.url, session);
    steps.runAll();
    LinkOutcome o;
    o.position = c.position;
    o.location = c.url;
    o.result = steps.result();
    o.status = answer.http ? answer.status : 0;
    o.movedTo = steps.movedTo.value_or(QString());
    o.errorText = answer.errorText;
    o.seconds = answer.seconds;
    if (o.result != LinkTestResult::Undetermined && !write(c, steps)) return false;
    ++met;
    if (onTested) onTested(o);
    progress();
    return true;
  };

  // Without a client (no session could be opened) every test is undetermined.
  const LinkTestQueue::End end = queue.run(
      cancelled, [&](size_t i, const HttpAnswer& answer) { return handle(candidates[i], answer); },
      [&] {
        return (inBatch < d_->options.batchSize && sinceFlush.elapsed() < d_->options.batchMs) ||
               flush();
      });
  if (end == LinkTestQueue::End::Stopped) return End::Failed;
  if (!flush()) return End::Failed;
  return end == LinkTestQueue::End::Cancelled ? End::Cancelled : End::Done;
}

}  // namespace bv
