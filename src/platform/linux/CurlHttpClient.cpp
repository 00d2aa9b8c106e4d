// HttpClient on libcurl's multi interface: every request is an easy handle
// on one multi handle, driven by take() on the caller's thread.
#include <curl/curl.h>

#include <QHash>
#include <QSet>
#include <cerrno>
#include <mutex>

#include "platform/HttpClient.h"

namespace bv {
namespace {

// The global set-up of libcurl must run before other use and not twice at once, so clients made on
// several threads share one flag.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The canonical form of an address as the library writes it (scheme and
// host in lower case, an empty path as "/").
QString canonical(const char* url) {
  // Text that libcurl cannot parse comes back unchanged, and null gives an empty string. Both
  // clean-up calls accept null, so the failure paths need no branch of their own.
  if (!url) return {};
  QString result = QString::fromUtf8(url);
  CURLU* h = curl_url();
  char* out = nullptr;
  if (h && curl_url_set(h, CURLUPART_URL, url, 0) == CURLUE_OK &&
      curl_url_get(h, CURLUPART_URL, &out, 0) == CURLUE_OK && out)
    result = QString::fromUtf8(out);
  curl_free(out);
  curl_url_cleanup(h);
  return result;
}

// The absolute address a Location header leads to from `base`, in canonical form.
QString resolve(const QByteArray& base, const QByteArray& location) {
  QString result;
  CURLU* h = curl_url();
  char* out = nullptr;
  if (h && curl_url_set(h, CURLUPART_URL, base.constData(), 0) == CURLUE_OK &&
      curl_url_set(h, CURLUPART_URL, location.constData(), 0) == CURLUE_OK &&
      curl_url_get(h, CURLUPART_URL, &out, 0) == CURLUE_OK && out)
    result = QString::fromUtf8(out);
  curl_free(out);
  curl_url_cleanup(h);
  return result;
}

bool isFollowedRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Transfer {
  CURL* easy = nullptr;
  HttpAnswer answer;
  QByteArray url;
  QByteArray statusLine;
  char error[CURL_ERROR_SIZE] = {};
  int pageBytes = HttpAnswer::kBlockSize;
  bool pageFull = false;  // the write callback stopped the transfer: enough was read
  bool loop = false;      // the header callback stopped a redirect to an address already visited
  // The chain so far: the address of the hop being answered and every address visited.
  QByteArray current;
  QSet<QString> visited;
  int hopStatus = 0;
  qint64 hopLength = -1;
  int hopRetryAfter = -1;
};

// Retry-After as seconds from now: a number of seconds or an HTTP date.
int retryAfterSeconds(const QByteArray& value) {
  bool ok = false;
  const int n = value.toInt(&ok);
  if (ok) return qMax(0, n);
  const time_t when = curl_getdate(value.constData(), nullptr);
  if (when < 0) return -1;
  return int(qMax<qint64>(0, qint64(when) - qint64(time(nullptr))));
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const QByteArray line = QByteArray(data, int(n)).trimmed();
  // Every hop of a redirect chain sends a status line of its own; the last one stands.
  if (line.startsWith("HTTP/")) {
    t->statusLine = line;
    const QList<QByteArray> parts = line.split(' ');
    t->hopStatus = parts.size() > 1 ? parts[1].toInt() : 0;
    t->hopLength = -1;
    t->hopRetryAfter = -1;
    return n;
  }
  const int colon = line.indexOf(':');
  if (colon <= 0) return n;
  const QByteArray name = line.left(colon).trimmed().toLower();
  const QByteArray value = line.mid(colon + 1).trimmed();
  if (name == "content-length") {
    bool ok = false;
    const qint64 length = value.toLongLong(&ok);
    if (ok) t->hopLength = length;
  } else if (name == "retry-after") {
    t->hopRetryAfter = retryAfterSeconds(value);
  } else if (name == "location" && isFollowedRedirect(t->hopStatus)) {
    // The chain ends at the first address it comes back to: one hop shows a loop.
    const QString next = resolve(t->current, value);
    if (next.isEmpty()) return n;
    if (t->visited.contains(next)) {
      t->loop = true;
      return 0;
    }
    t->visited.insert(next);
    t->current = next.toUtf8();
    ++t->answer.hops;
  }
  return n;
}

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const qsizetype room = t->pageBytes - t->answer.page.size();
  t->answer.page.append(data, qMin<qsizetype>(room, qsizetype(n)));
  if (t->answer.page.size() >= t->pageBytes) {
    t->pageFull = true;
    return 0;  // enough: the transfer ends with CURLE_WRITE_ERROR, taken as success
  }
  return n;
}

HttpFailure failureOf(CURLcode code, long osErrno) {
  switch (code) {
    case CURLE_OK:
      return HttpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
      return HttpFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
      return osErrno == ECONNREFUSED ? HttpFailure::Refused : HttpFailure::Other;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
      return HttpFailure::TlsUntrusted;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpFailure::TooManyRedirects;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return HttpFailure::Reset;
    default:
      return HttpFailure::Other;
  }
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(const HttpOptions& options) : options_(options) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // Room for the idle connections of many hosts, so their next links reuse them.
    if (multi_) curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 512L);
    agent_ = options_.agent.toUtf8();
  }
  ~CurlHttpClient() override {
    abortAll();
    for (Transfer* t : finished_) delete t;
    if (multi_) curl_multi_cleanup(multi_);
  }
  bool ok() const { return multi_ != nullptr; }

  quint64 start(const QString& url) override {
    auto* t = new Transfer;
    t->answer.id = ++lastId_;
    t->answer.url = url;
    t->url = url.toUtf8();
    t->current = t->url;
    t->visited.insert(canonical(t->url.constData()));
    t->pageBytes = qMax(HttpAnswer::kBlockSize, options_.pageBytes);
    t->easy = curl_easy_init();
    if (!t->easy) {
      finished_.push_back(t);  // not started: the answer says so
      return t->answer.id;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.constData());
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent_.constData());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(options_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(options_.totalTimeoutMs));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (!options_.reuseConnections) {
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      t->easy = nullptr;
      finished_.push_back(t);
      return t->answer.id;
    }
    t->answer.started = true;
    running_.insert(e, t);
    return t->answer.id;
  }

  // Hands over each finished answer once. Transfers are driven first, and the wait happens only
  // when nothing is ready but something is running. The poll ends early on network activity, so an
  // empty result can come before waitMs has passed and callers have to loop.
  std::vector<HttpAnswer> take(int waitMs) override {
    collect();
    if (finished_.empty() && !running_.isEmpty()) {
      curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
      collect();
    }
    std::vector<HttpAnswer> out;
    out.reserve(finished_.size());
    for (Transfer* t : finished_) {
      out.push_back(std::move(t->answer));
      delete t;
    }
    finished_.clear();
    return out;
  }

  int running() const override { return int(running_.size()); }

  // Dropped transfers never produce an answer. Those already in finished_ stay there for the next
  // take().
  void abortAll() override {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
      curl_multi_remove_handle(multi_, it.key());
      curl_easy_cleanup(it.key());
      delete it.value();
    }
    running_.clear();
  }

 private:
  // Moves completed transfers from running_ to finished_.
  void collect() {
    int still = 0;
    curl_multi_perform(multi_, &still);
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &queued)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = running_.take(m->easy_handle);
      if (!t) continue;
      // Has to come before the handle is removed and cleaned up: the message m does not survive
      // the removal, and finish() still queries the easy handle.
      finish(*t, m->data.result);
      curl_multi_remove_handle(multi_, t->easy);
      curl_easy_cleanup(t->easy);
      t->easy = nullptr;
      finished_.push_back(t);
    }
  }

  void finish(Transfer& t, CURLcode code) {
    HttpAnswer& a = t.answer;
    if (code == CURLE_WRITE_ERROR && t.pageFull) code = CURLE_OK;
    a.transportError = int(code);
    a.answered = code == CURLE_OK;
    long osErrno = 0;
    curl_easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osErrno);
    a.failure = t.loop ? HttpFailure::RedirectLoop : failureOf(code, osErrno);
    if (t.loop)
      a.errorText = QStringLiteral("redirect loop");
    else if (!a.answered)
      a.errorText = t.error[0] ? QString::fromUtf8(t.error) : curl_easy_strerror(code);
    a.firstBlock = a.page.left(HttpAnswer::kBlockSize);
    a.bodyLength = t.hopLength >= 0 ? t.hopLength : (t.pageFull ? -1 : a.page.size());
    a.retryAfterSeconds = t.hopRetryAfter;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    a.status = int(status);
    char* scheme = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
    a.http = scheme && (qstricmp(scheme, "http") == 0 || qstricmp(scheme, "https") == 0);
    a.statusLine = QString::fromLatin1(t.statusLine);
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    a.finalUrl = canonical(effective);
    char* ip = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_PRIMARY_IP, &ip);
    a.connected = ip && *ip;
    curl_easy_getinfo(t.easy, CURLINFO_TOTAL_TIME, &a.seconds);
  }

  HttpOptions options_;
  QByteArray agent_;
  CURLM* multi_ = nullptr;
  quint64 lastId_ = 0;
  // A Transfer is owned by exactly one of these two containers: by running_ while its easy handle
  // is live, by finished_ once that handle is gone.
  QHash<CURL*, Transfer*> running_;
  std::vector<Transfer*> finished_;
};

}  // namespace

// A null result means the multi handle could not be created; HttpSession then stays closed.
std::unique_ptr<HttpClient> makeHttpClient(const HttpOptions& options) {
  auto client = std::make_unique<CurlHttpClient>(options);
  if (!client->ok()) return nullptr;
  return client;
}

}  // namespace bv
