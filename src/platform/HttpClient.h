#pragma once
// The program's seam to HTTP (and FTP): many requests at once on one thread
// (HttpClient), and the one-address session of the link test (HttpSession)
// with its open, response text, connected state, first block, final address
// and close. The Linux implementation is on libcurl.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace bv {

inline const QString kHttpAgent = QStringLiteral("Brenvolt-2000 2.000000b");

struct HttpOptions {
  QString agent = kHttpAgent;
  int connectTimeoutMs = 15000;
  int totalTimeoutMs = 30000;
  int maxRedirects = 20;
  // Connections to a host are kept open and reused by its next requests and
  // along a redirect chain; off, every request opens a connection of its own.
  bool reuseConnections = true;
  // How much of the document is read (the page checks compare up to this).
  int pageBytes = 16384;
};

// Why a request got no answer, in the terms the link test reports.
enum class HttpFailure {
  None,
  Refused,           // connection refused
  HostNotFound,      // the host name could not be resolved
  TimedOut,          // the connect or the total time-out ran out
  TlsUntrusted,      // the server's certificate is not trusted
  TooManyRedirects,  // more hops than allowed
  RedirectLoop,      // a redirect to an address already visited in the chain
  Reset,             // the connection was closed or reset without an answer
  Other,
};

// The outcome of one request. Only the first block (up to 1024 bytes) and the
// first pageBytes of the document are read; the transfer stops there.
struct HttpAnswer {
  static constexpr int kBlockSize = 1024;
  quint64 id = 0;
  QString url;             // as asked
  bool started = false;    // false: the request could not even be set up
  bool answered = false;   // a complete answer came (or the first block of one)
  int transportError = 0;  // the library's error code, 0 on success
  QString errorText;
  int status = 0;          // the status of the final answer (HTTP, or the FTP reply code)
  bool http = false;       // the final answer came over HTTP or HTTPS
  QString statusLine;      // the status line of the final answer ("HTTP/1.1 404 Not Found")
  QString finalUrl;        // the address finally reached, in its canonical form
  bool connected = false;  // a connection to the server was made
  QByteArray firstBlock;
  QByteArray page;             // the first pageBytes of the final document
  qint64 bodyLength = -1;      // the final document's length (Content-Length), -1 when not told
  int retryAfterSeconds = -1;  // the final answer's Retry-After in seconds, -1 when none
  int hops = 0;                // redirects followed
  HttpFailure failure = HttpFailure::None;
  double seconds = 0;
};

// Requests run side by side; start() and take() are called from one thread.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Sends a GET for `url` (redirects followed); returns the request's id.
  virtual quint64 start(const QString& url) = 0;
  // The answers finished since the last call, waiting up to `waitMs` for one
  // when none has finished yet.
  virtual std::vector<HttpAnswer> take(int waitMs) = 0;
  virtual int running() const = 0;
  // Drops every request in flight; their answers never come.
  virtual void abortAll() = 0;
};

// The libcurl client: TLS certificates verified, the time-outs of `options` on every request.
std::unique_ptr<HttpClient> makeHttpClient(const HttpOptions& options);

// One session with one address at a time, in the steps of the link test.
class HttpSession {
 public:
  // Opens a session of its own; isOpen() tells whether that worked.
  explicit HttpSession(const HttpOptions& options);
  // A session whose answer is already in (taken by a run of many requests at
  // once): openUrl() of the same address gives that answer; a request that
  // could not be set up is a session that did not open.
  explicit HttpSession(HttpAnswer answer);
  ~HttpSession();

  bool isOpen() const { return open_; }
  // Sends the request and waits for the answer, following redirects; false
  // when no answer came. `abort` turning true drops the request.
  bool openUrl(const QString& url, const std::atomic_bool* abort = nullptr);
  // The last response text of the connection (the final status line).
  std::optional<QString> lastResponseText() const;
  // Whether the address is connected; nullopt when that cannot be told.
  std::optional<bool> connectedState() const;
  // The first block of the document, up to 1024 bytes.
  std::optional<QByteArray> readFirstBlock() const;
  // The address finally reached.
  std::optional<QString> finalUrl() const;
  const HttpAnswer& answer() const { return answer_; }
  void close();

 private:
  std::unique_ptr<HttpClient> client_;
  HttpAnswer answer_;
  bool open_ = false;
  bool haveAnswer_ = false;
  bool adopted_ = false;
};

}  // namespace bv
