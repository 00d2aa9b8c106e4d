#include "locations/OrderBuilder.h"

#include "data/Records.h"
#include "platform/MessageService.h"

namespace bv {
namespace {

// The builder shows nothing: what failed goes back with the result.
class SilentMessages final : public MessageService {
 public:
  Button ask(const Message& m) override {
    ++shown;
    return m.defaultButton;
  }
  [[noreturn]] void halt(const QString&) override { std::abort(); }
  int shown = 0;
};

// How many locations the table holds, whatever the limits.
bool countAll(Storage& storage, qint64* total) {
  Statement st = storage.prepare(QStringLiteral("SELECT count(*) FROM %1")
                                     .arg(storage.qualifiedName(LocationRecord::table())));
  if (!st || st.step() != Statement::Row) return false;
  *total = st.columnInt(0);
  return true;
}

}  // namespace

OrderBuilder::OrderBuilder(StorageOptions options, Built built, FirstBuilt firstBuilt)
    : options_(std::move(options)),
      built_(std::move(built)),
      firstBuilt_(std::move(firstBuilt)),
      thread_([this] { run(); }) {}

OrderBuilder::~OrderBuilder() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    waiting_.reset();
    if (running_ && storage_) storage_->interrupt();
  }
  wake_.notify_all();
  thread_.join();
}

void OrderBuilder::build(quint64 request, const LocationSort& sort, const LocationLimits& limits,
                         int firstRows) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = Request{request, sort, limits, firstRows};
    if (running_ && storage_) storage_->interrupt();
  }
  wake_.notify_all();
}

void OrderBuilder::cancel() {
  std::lock_guard lock(mutex_);
  waiting_.reset();
  if (running_ && storage_) storage_->interrupt();
}

bool OrderBuilder::openTables(Storage& storage) {
  // Read only: the window's own connection does the writing. The categories are read by a
  // query on their fields; a folder without their file simply has none.
  const auto o = storage.openTable(LocationRecord::table(), false, true, options_.lockRecoveryMs);
  storage.openTable(CategoryRecord::table(), false, true, options_.lockRecoveryMs);
  return o.result == kOpened;
}

void OrderBuilder::run() {
  SilentMessages silent;
  std::unique_ptr<Storage> storage;
  bool open = false;
  for (;;) {
    Request r;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || waiting_; });
      if (quit_) break;
      r = std::move(*waiting_);
      waiting_.reset();
      running_ = r.number;
    }
    if (!storage) {
      storage = std::make_unique<Storage>(options_);
      std::lock_guard lock(mutex_);
      storage_ = storage.get();
    }
    // A table made since a failed open is found at the next request.
    if (!open) open = openTables(*storage);
    std::vector<qint64> ids;
    qint64 total = 0;
    QString error;
    if (!open) error = QStringLiteral("the Locations table could not be opened");
    if (open) {
      LocationOrder order(*storage, silent, r.sort, r.limits);
      bool whole = false;
      if (r.firstRows > 0 && firstBuilt_) {
        // Without a limit of work here: the window goes on meanwhile.
        const int shownBefore = silent.shown;
        bool read = true;
        std::vector<qint64> first = order.readFirst(r.firstRows, 0, &read);
        // Fewer rows than asked for are the whole order (a read interrupted or failed is not).
        whole =
            read && silent.shown == shownBefore && first.size() < static_cast<size_t>(r.firstRows);
        if (whole) {
          ids = std::move(first);
        } else {
          std::lock_guard lock(mutex_);
          if (read && !quit_ && !waiting_ && !first.empty())
            firstBuilt_(r.number, std::move(first));
        }
      }
      if (whole || order.takeSnapshot()) {
        if (!whole) ids = order.ids();
        total = static_cast<qint64>(ids.size());
        if (!(r.limits == LocationLimits{}) && !countAll(*storage, &total))
          error = storage->lastErrorText();
      } else {
        error = storage->lastErrorText();
      }
    }
    std::lock_guard lock(mutex_);
    running_ = 0;
    // A request that came meanwhile interrupted this one, or will be built next: this result
    // is of no use.
    if (quit_ || waiting_) continue;
    built_(r.number, std::move(ids), total, error);
  }
  std::lock_guard lock(mutex_);
  storage_ = nullptr;
}

}  // namespace bv
