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

int listenOn(int host, int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // The host number becomes the last part of the address, so 2 gives 127.0.0.2.
  a.sin_addr.s_addr = htonl((127u << 24) | unsigned(host));
  // Port 0 lets the system choose a free port; getsockname() below reads back which one it took.
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0)
    throw std::runtime_error("cannot listen on 127.0.0." + std::to_string(host));
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return fd;
}

// send() may take only part of the data, hence the loop. MSG_NOSIGNAL keeps a client that has gone
// away from ending the test program with SIGPIPE; the rest of the answer is then dropped.
void sendAll(int fd, const std::string& s) {
  size_t sent = 0;
  while (sent < s.size()) {
    const ssize_t n = ::send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}

// Each connection serves one request, so the answer announces that it will be closed. A Location
// line is written only when one is given.
std::string answer(int status, const std::string& reason, const std::string& body,
                   const std::string& location = {}) {
  std::string s = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
  if (!location.empty()) s += "Location: " + location + "\r\n";
  s += "Content-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
       "\r\nConnection: close\r\n\r\n" + body;
  return s;
}

}  // namespace

// Atomics cannot be moved, so both vectors get their full size here and never grow. Hosts count
// from 1, their places in the vectors from 0.
LinkServer::LinkServer(int hosts) : inFlight_(size_t(hosts)), maxPerHost_(size_t(hosts)) {
  for (int h = 1; h <= hosts; ++h) {
    int port = 0;
    sockets_.push_back(listenOn(h, &port));
    ports_.push_back(port);
  }
  // The thread starts last because listen() copies the sockets without a lock.
  listener_ = std::thread([this] { listen(); });
}

LinkServer::~LinkServer() {
  {
    // Setting the flag under the lock keeps a thread in pause() from missing the notice between
    // its check and its sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  // The listener must end first: it is what adds to connections_, which the next loop walks
  // through. The listening sockets are closed once no thread uses them.
  listener_.join();
  for (auto& t : connections_) t.join();
  for (int fd : sockets_) ::close(fd);
}

QString LinkServer::url(const QString& path, int host) const {
  return QStringLiteral("http://127.0.0.%1:%2%3").arg(host).arg(port(host)).arg(path);
}

QString LinkServer::lastAgent() const {
  // Connection threads write this text, so reading it needs the lock as well.
  std::lock_guard lock(mutex_);
  return QString::fromStdString(agent_);
}

int LinkServer::closedPort() {
  int port = 0;
  const int fd = listenOn(1, &port);
  ::close(fd);
  return port;
}

bool LinkServer::pause(int ms) {
  std::unique_lock lock(mutex_);
  // The condition is checked again on each wake-up, so a chance one does not cut the wait short.
  // True means that the whole time went by.
  return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return bool(stop_); });
}

void LinkServer::listen() {
  std::vector<pollfd> fds;
  for (int fd : sockets_) fds.push_back({fd, POLLIN, 0});
  while (!stop_) {
    // Nothing wakes this call when the server stops, so the limit of 50 ms bounds how long the
    // destructor waits for the loop to see the flag.
    if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      const int c = ::accept(fds[i].fd, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      // The place of the socket gives the host number. Threads stay in the list after they finish,
      // until the destructor joins them.
      connections_.emplace_back([this, c, i] { serve(c, int(i) + 1); });
    }
  }
}

void LinkServer::serve(int fd, int host) {
  std::string request;
  char buf[2048];
  // A request may arrive in pieces, so reading goes on to the blank line that ends the headers, or
  // until 65536 bytes are in. If the client stops early, what came is still handled.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, size_t(n));
  }
  // In "GET /301 HTTP/1.1" the spaces are at 3 and 8, which gives "/301". Without two spaces the
  // path is "/".
  const size_t sp1 = request.find(' ');
  const size_t sp2 = request.find(' ', sp1 + 1);
  std::string path = sp1 == std::string::npos || sp2 == std::string::npos
                         ? "/"
                         : request.substr(sp1 + 1, sp2 - sp1 - 1);
  path = path.substr(0, path.find('?'));  // the query only tells addresses apart
  if (const size_t ua = request.find("User-Agent: "); ua != std::string::npos) {
    std::lock_guard lock(mutex_);
    agent_ = request.substr(ua + 12, request.find("\r\n", ua) - ua - 12);
  }
  ++requests_;
  std::atomic_int& mine = inFlight_[size_t(host - 1)];
  const int now = ++mine;
  const int all = ++total_;
  // Raises the maximum without a lock. A failed exchange loads the current value into m: if a
  // thread with 4 gets in before one with 3, the latter sees 4 and stops.
  for (int m = maxPerHost_[size_t(host - 1)];
       now > m && !maxPerHost_[size_t(host - 1)].compare_exchange_weak(m, now);) {
  }
  // The total has a maximum of its own, as the hosts may reach their peaks at different times.
  for (int m = maxTotal_; all > m && !maxTotal_.compare_exchange_weak(m, all);) {
  }

  static const std::map<std::string, std::string> redirects = {
      {"/301", "/200"},         {"/302", "/200"},     {"/308", "/200"},  {"/chain", "/chain/2"},
      {"/chain/2", "/chain/3"}, {"/chain/3", "/200"}, {"/loop", "/loop"}};
  const std::string page = "<html><head><title>Fine</title></head><body>Fine</body></html>";
  std::string out;
  // The answer stays empty here, so nothing is sent before the close.
  if (path == "/reset") {
    linger l{1, 0};  // closing now sends a reset
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  } else if (auto r = redirects.find(path); r != redirects.end()) {
    // The three steps of the chain give 301, 302 and 308 in turn; /loop gives 301.
    const int code = path == "/302" || path == "/chain/2"   ? 302
                     : path == "/308" || path == "/chain/3" ? 308
                                                            : 301;
    out = answer(code,
                 code == 302   ? "Found"
                 : code == 308 ? "Permanent Redirect"
                               : "Moved Permanently",
                 "moved", r->second);
  } else if (path == "/404") {
    out = answer(404, "Not Found", "<h1>Not Found</h1>");
  } else if (path == "/410") {
    out = answer(410, "Gone", "<h1>Gone</h1>");
  } else if (path == "/500") {
    out = answer(500, "Internal Server Error", "<h1>Server Error</h1>");
  } else if (path == "/soft404") {
    out = answer(200, "OK", "<p>Error 404: nothing here</p>");
  } else if (path == "/slow") {
    // When the server stops during the wait, the connection is closed without an answer.
    if (pause(slowMs)) out = answer(200, "OK", page);
  } else if (path == "/hold") {
    if (pause(holdMs)) out = answer(200, "OK", page);
  } else if (path == "/big") {
    out = answer(200, "OK", std::string(5000, 'x'));
  } else {
    // An unknown path gets the good page too, not a 404.
    out = answer(200, "OK", page);
  }
  // Counted out before the answer leaves, so the count never runs ahead of the client's.
  --mine;
  --total_;
  sendAll(fd, out);
  ::close(fd);
}

}  // namespace bv::test
