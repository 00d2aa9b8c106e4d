#pragma once
// A small HTTP server for the link tests, on loopback addresses only
// (127.0.0.1, 127.0.0.2, ... as different hosts, each on a port of its own).
// Every answer is chosen by the path:
//   / the home page · /200 a page · /301 /302 /308 a redirect to /200
//   /chain 301 -> 302 -> 308 -> /200 · /404 /410 /500 that status
//   /loop a redirect to itself · /loop2/a and /loop2/b redirects to each other
//   /soft404 a 200 page saying 404 · /notfound200 a 200 page titled "Page not found"
//   /every/... the same 200 page for every address · /gone/... a redirect to /
//   /retry503 503 with "Retry-After: 1" the first time an address is asked, then 200
//   /reset the connection closed without an answer · /slow 200 after slowMs
//   /hold 200 after holdMs (to keep requests in flight) · /big a 200 page of 5000 bytes
//   any other path 404.
// Connections are kept alive. It counts the connections, the requests in
// flight per host and their highest number, and the order of the hosts asked.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace bv::test {

class LinkServer {
 public:
  explicit LinkServer(int hosts = 1);
  ~LinkServer();

  // "http://127.0.0.<host>:<port><path>"
  QString url(const QString& path, int host = 1) const;
  int port(int host = 1) const { return ports_.at(size_t(host - 1)); }

  int slowMs = 3000;
  int holdMs = 100;

  int requests() const { return requests_; }
  int connections() const;
  // The requests whose path begins with `prefix`.
  int requestsUnder(const std::string& prefix) const;
  // The host of each request, in the order they came.
  std::vector<int> hostOrder() const;
  int maxInFlight(int host) const { return maxPerHost_.at(size_t(host - 1)); }
  int maxInFlightTotal() const { return maxTotal_; }
  QString lastAgent() const;

  // A loopback port on which nothing listens.
  static int closedPort();

 private:
  void listen();
  void serve(int fd, int host);
  // Answers one request; false when the connection is to close.
  bool answerOne(int fd, int host, const std::string& request);
  bool pause(int ms);  // false when the server stops meanwhile

  std::vector<int> sockets_, ports_;
  std::vector<std::atomic_int> inFlight_, maxPerHost_;
  std::atomic_int maxTotal_{0}, total_{0}, requests_{0};
  std::atomic_bool stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::string agent_;
  std::vector<std::string> paths_;
  std::vector<int> hostOrder_;
  std::set<std::string> asked_;
  std::thread listener_;
  std::vector<std::thread> connections_;
};

}  // namespace bv::test
