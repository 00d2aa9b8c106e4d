// The loopback HTTP server of the link tests.
#include "fakes/LinkServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace bv::test {
namespace {

// Binds to port 0 so that the kernel picks a free port, which getsockname then reads back for the
// caller; a failed bind or listen throws.
int listenOn(int host, int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // The host number becomes the last byte of a loopback address: host 2 gives 0x7F000002, which is
  // 127.0.0.2.
  a.sin_addr.s_addr = htonl((127u << 24) | unsigned(host));
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0)
    throw std::runtime_error("cannot listen on 127.0.0." + std::to_string(host));
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return fd;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a write to a client that
// has hung up into an error, where SIGPIPE would end the test process; the rest of the answer is
// then dropped.
void sendAll(int fd, const std::string& s) {
  size_t sent = 0;
  while (sent < s.size()) {
    const ssize_t n = ::send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}

// Content-Length tells the client where the body ends, since the connection stays open for further
// requests. An extra header is passed without its line end.
std::string answer(int status, const std::string& reason, const std::string& body,
                   const std::string& header = {}) {
  std::string s = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
  if (!header.empty()) s += header + "\r\n";
  s += "Content-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
       body;
  return s;
}

std::string redirect(int status, const std::string& reason, const std::string& to) {
  return answer(status, reason, "moved", "Location: " + to);
}

std::string titled(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

}  // namespace

// Hosts count from 1 and the vectors from 0, so host h is at index h - 1. The listener thread
// starts last because it reads the finished socket list.
LinkServer::LinkServer(int hosts) : inFlight_(size_t(hosts)), maxPerHost_(size_t(hosts)) {
  for (int h = 1; h <= hosts; ++h) {
    int port = 0;
    sockets_.push_back(listenOn(h, &port));
    ports_.push_back(port);
  }
  listener_ = std::thread([this] { listen(); });
}

// The flag is set under the mutex so that a thread in pause() cannot miss the wake-up between its
// check and its sleep. The listener is joined before the connections because it adds to them, and
// the mutex is free by then because the connection threads still take it.
LinkServer::~LinkServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  listener_.join();
  for (auto& t : connections_) t.join();
  for (int fd : sockets_) ::close(fd);
}

QString LinkServer::url(const QString& path, int host) const {
  return QStringLiteral("http://127.0.0.%1:%2%3").arg(host).arg(port(host)).arg(path);
}

// Counts repeated requests too, and compares paths without their query.
int LinkServer::requestsUnder(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const std::string& p : paths_) n += p.rfind(prefix, 0) == 0;
  return n;
}

// Counts connections accepted so far, including closed ones, as their threads stay in the list
// until the destructor.
int LinkServer::connections() const {
  std::lock_guard lock(mutex_);
  return int(connections_.size());
}

std::vector<int> LinkServer::hostOrder() const {
  std::lock_guard lock(mutex_);
  return hostOrder_;
}

QString LinkServer::lastAgent() const {
  std::lock_guard lock(mutex_);
  return QString::fromStdString(agent_);
}

int LinkServer::closedPort() {
  int port = 0;
  const int fd = listenOn(1, &port);
  ::close(fd);
  return port;
}

// True after the full wait, false when the server stops first. The wait releases the mutex, so
// other connections go on being served.
bool LinkServer::pause(int ms) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return bool(stop_); });
}

void LinkServer::listen() {
  std::vector<pollfd> fds;
  for (int fd : sockets_) fds.push_back({fd, POLLIN, 0});
  while (!stop_) {
    // The 50 ms limit lets the loop notice a stop even when no client connects.
    if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      const int c = ::accept(fds[i].fd, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, c, i] { serve(c, int(i) + 1); });
    }
  }
}

void LinkServer::serve(int fd, int host) {
  std::string buffered;
  char buf[2048];
  for (;;) {
    // One request: its head, read as it comes; an idle connection is closed
    // when the client closes it or the server stops.
    size_t end;
    // Leaving this loop early, on a stop, a closed client or a head of 64 KiB without its end,
    // leaves `end` at npos, which closes the connection below.
    while ((end = buffered.find("\r\n\r\n")) == std::string::npos && buffered.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (stop_) break;
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      buffered.append(buf, size_t(n));
    }
    if (end == std::string::npos) break;
    const std::string request = buffered.substr(0, end + 4);
    // Bytes already received after this head are kept as the start of the next request.
    buffered.erase(0, end + 4);
    if (!answerOne(fd, host, request)) break;
  }
  ::close(fd);
}

// Gives false when serve() must close the connection, true when it may read another request.
bool LinkServer::answerOne(int fd, int host, const std::string& request) {
  const size_t sp1 = request.find(' ');
  const size_t sp2 = request.find(' ', sp1 + 1);
  const std::string target = sp1 == std::string::npos || sp2 == std::string::npos
                                 ? "/"
                                 : request.substr(sp1 + 1, sp2 - sp1 - 1);
  // "GET /200?a=1 HTTP/1.1" has the target "/200?a=1" and the path "/200".
  const std::string path = target.substr(0, target.find('?'));  // the query tells addresses apart
  bool askedBefore = false;
  {
    // Held for this block only: pause() below locks the same mutex.
    std::lock_guard lock(mutex_);
    // Goes by the full target, so "/retry503?a" and "/retry503?b" each have a first request of
    // their own; the host makes no difference.
    askedBefore = !asked_.insert(target).second;
    if (const size_t ua = request.find("User-Agent: "); ua != std::string::npos)
      agent_ = request.substr(ua + 12, request.find("\r\n", ua) - ua - 12);
    paths_.push_back(path);
    hostOrder_.push_back(host);
  }
  ++requests_;
  std::atomic_int& mine = inFlight_[size_t(host - 1)];
  const int now = ++mine;
  const int all = ++total_;
  // Raises the maximum without a lock. A failed exchange reloads m: with now at 3 and m at 2,
  // another thread storing 4 makes m 4 and ends the loop.
  for (int m = maxPerHost_[size_t(host - 1)];
       now > m && !maxPerHost_[size_t(host - 1)].compare_exchange_weak(m, now);) {
  }
  for (int m = maxTotal_; all > m && !maxTotal_.compare_exchange_weak(m, all);) {
  }

  // The targets are paths without a host, so the client stays on the host it asked. "/chain" takes
  // three redirects to reach "/200"; the loops never reach a page.
  static const std::map<std::string, std::pair<int, std::string>> redirects = {
      {"/301", {301, "/200"}},         {"/302", {302, "/200"}},
      {"/308", {308, "/200"}},         {"/chain", {301, "/chain/2"}},
      {"/chain/2", {302, "/chain/3"}}, {"/chain/3", {308, "/200"}},
      {"/loop", {301, "/loop"}},       {"/loop2/a", {301, "/loop2/b"}},
      {"/loop2/b", {302, "/loop2/a"}}};
  const std::string page = titled("Fine", "Fine");
  std::string out;
  bool reset = false;
  if (path == "/reset") {
    reset = true;
  } else if (auto r = redirects.find(path); r != redirects.end()) {
    const int code = r->second.first;
    out = redirect(code,
                   code == 302   ? "Found"
                   : code == 308 ? "Permanent Redirect"
                                 : "Moved Permanently",
                   r->second.second);
  } else if (path.rfind("/gone/", 0) == 0) {
    out = redirect(302, "Found", "/");
  } else if (path.rfind("/every/", 0) == 0) {
    out = answer(200, "OK", titled("Welcome", "Everything you are looking for is here."));
  } else if (path == "/") {
    out = answer(200, "OK", titled("Home", "The home page of this site."));
  } else if (path == "/200" || path == "/slow" || path == "/hold" || path == "/big" ||
             path == "/soft404" || path == "/notfound200" || path == "/retry503") {
    // A stop during the wait resets the connection instead of sending the page.
    if (path == "/slow" && !pause(slowMs)) reset = true;
    if (path == "/hold" && !pause(holdMs)) reset = true;
    if (path == "/big") out = answer(200, "OK", std::string(5000, 'x'));
    if (path == "/soft404") out = answer(200, "OK", "<p>Error 404: nothing here</p>");
    if (path == "/notfound200")
      out = answer(200, "OK", titled("Page not found", "We could not find that page."));
    // Only the first request gets the 503; a repeat leaves `out` empty and so gets the normal page
    // below.
    if (path == "/retry503" && !askedBefore)
      out = answer(503, "Service Unavailable", titled("Busy", "Come back soon."), "Retry-After: 1");
    if (out.empty()) out = answer(200, "OK", page);
  } else if (path == "/404") {
    out = answer(404, "Not Found", "<h1>Not Found</h1>");
  } else if (path == "/410") {
    out = answer(410, "Gone", "<h1>Gone</h1>");
  } else if (path == "/500") {
    out = answer(500, "Internal Server Error", "<h1>Server Error</h1>");
  } else {
    out = answer(404, "Not Found", titled("Not Found", "No such page."));
  }
  // Counted out before the answer leaves, so the count never runs ahead of the client's.
  --mine;
  --total_;
  if (reset) {
    linger l{1, 0};  // closing now sends a reset
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    // The reset goes out when serve() closes the socket on this false.
    return false;
  }
  sendAll(fd, out);
  return true;
}

}  // namespace bv::test
