#pragma once
// Builds the full order of a list of locations (the row ids of every location
// in the order, within the limits) on a thread of its own, over a connection
// of its own, while the window shows the first rows. A newer request replaces
// one still waiting and interrupts one still running: only the last is built
// to its end.
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "data/Storage.h"
#include "locations/LocationOrder.h"

namespace bv {

class OrderBuilder {
 public:
  // Told on the builder's thread when a request has been built: its number, the row ids, how
  // many locations the table holds in all (within the limits or not), and the read's error
  // (empty when it worked). Not told for a request replaced or interrupted.
  using Built =
      std::function<void(quint64 request, std::vector<qint64> ids, qint64 total, QString error)>;
  // Told on the builder's thread, before the full order, with the first `count` row ids of a
  // request asked with firstRows (a list whose first read took too long for the window).
  using FirstBuilt = std::function<void(quint64 request, std::vector<qint64> ids)>;

  OrderBuilder(StorageOptions options, Built built, FirstBuilt firstBuilt = {});
  ~OrderBuilder();
  OrderBuilder(const OrderBuilder&) = delete;
  OrderBuilder& operator=(const OrderBuilder&) = delete;

  void build(quint64 request, const LocationSort& sort, const LocationLimits& limits,
             int firstRows = 0);
  // Drops the request waiting and interrupts the one running.
  void cancel();

 private:
  struct Request {
    quint64 number;
    LocationSort sort;
    LocationLimits limits;
    int firstRows = 0;
  };
  void run();
  bool openTables(Storage& storage);

  StorageOptions options_;
  Built built_;
  FirstBuilt firstBuilt_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> waiting_;
  quint64 running_ = 0;         // the request being built; 0: none
  Storage* storage_ = nullptr;  // the builder's connection, while it is open
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace bv
