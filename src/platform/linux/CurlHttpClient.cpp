// HttpClient on libcurl's multi interface: every request is an easy handle
// on one multi handle, driven by take() on the caller's thread.
#include <curl/curl.h>

#include <QHash>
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

// One request with all that libcurl points into while it runs: the error buffer and the callbacks'
// user pointer. It therefore lives on the heap at a fixed address and must outlast its easy
// handle.
struct Transfer {
  CURL* easy = nullptr;
  HttpAnswer answer;
  QByteArray url;
  QByteArray statusLine;
  char error[CURL_ERROR_SIZE] = {};
  bool blockFull = false;  // the write callback stopped the transfer after the first block
};

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // The data is not null-terminated; only these n bytes may be read.
  const size_t n = size * count;
  // Every hop of a redirect chain sends a status line of its own; the last one stands.
  if (n >= 5 && qstrncmp(data, "HTTP/", 5) == 0) t->statusLine = QByteArray(data, int(n)).trimmed();
  return n;
}

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Only what still fits is kept. With room for 1000 bytes and 1500 arriving, 1000 are appended,
  // the block is full and the transfer stops.
  const qsizetype room = HttpAnswer::kBlockSize - t->answer.firstBlock.size();
  t->answer.firstBlock.append(data, qMin<qsizetype>(room, qsizetype(n)));
  if (t->answer.firstBlock.size() >= HttpAnswer::kBlockSize) {
    t->blockFull = true;
    return 0;  // enough: the transfer ends with CURLE_WRITE_ERROR, taken as success
  }
  return n;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(const HttpOptions& options) : options_(options) {
    initCurlOnce();
    multi_ = curl_multi_init();
    agent_ = options_.agent.toUtf8();
  }
  // Easy handles have to leave the multi handle before that is cleaned up, so the running
  // transfers go first.
  ~CurlHttpClient() override {
    abortAll();
    for (Transfer* t : finished_) delete t;
    if (multi_) curl_multi_cleanup(multi_);
  }
  bool ok() const { return multi_ != nullptr; }

  // Queues a request and returns its id without waiting; the transfer advances only inside take().
  // A request that cannot be set up goes straight to finished_ with started still false, so the
  // caller gets an answer for it as well.
  quint64 start(const QString& url) override {
    auto* t = new Transfer;
    t->answer.id = ++lastId_;
    t->answer.url = url;
    t->url = url.toUtf8();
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
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Every test is a session of its own, as the single link test is: a
    // connection of its own, closed when done (no idle connections pile up).
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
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

  // Fills the answer from the ended transfer. The write error provoked by onData() on a full block
  // is turned into success; a write error without blockFull stays a failure. An HTTP status such
  // as 404 still counts as answered, because only the transport result decides.
  void finish(Transfer& t, CURLcode code) {
    HttpAnswer& a = t.answer;
    if (code == CURLE_WRITE_ERROR && t.blockFull) code = CURLE_OK;
    a.transportError = int(code);
    a.answered = code == CURLE_OK;
    if (!a.answered)
      a.errorText = t.error[0] ? QString::fromUtf8(t.error) : curl_easy_strerror(code);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    a.status = int(status);
    // The strings returned by curl_easy_getinfo belong to the easy handle, so they are used or
    // copied here, before collect() frees it.
    char* scheme = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
    a.http = scheme && (qstricmp(scheme, "http") == 0 || qstricmp(scheme, "https") == 0);
    a.statusLine = QString::fromLatin1(t.statusLine);
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    a.finalUrl = canonical(effective);
    char* ip = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_PRIMARY_IP, &ip);
    // An address is known once a connection was made, so this can be true even when the transfer
    // failed later, for instance by a timeout.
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
