// The one-address session of the link test, on the many-request client.
#include "platform/HttpClient.h"

namespace bv {

HttpSession::HttpSession(const HttpOptions& options) : client_(makeHttpClient(options)) {
  open_ = client_ != nullptr;
}

// Takes over an answer obtained elsewhere, so client_ stays null. open_ reads the member answer_,
// not the moved-from parameter, which needs answer_ declared before open_.
HttpSession::HttpSession(HttpAnswer answer)
    : answer_(std::move(answer)), open_(answer_.started), adopted_(true) {}

HttpSession::~HttpSession() {
  close();
}

bool HttpSession::openUrl(const QString& url, const std::atomic_bool* abort) {
  if (!open_) return false;
  // With no client there is nothing to fetch: the stored answer serves only the exact address it
  // was requested for.
  if (adopted_) {
    haveAnswer_ = answer_.url == url && answer_.started && answer_.answered;
    return haveAnswer_;
  }
  haveAnswer_ = false;
  client_->start(url);
  for (;;) {
    if (abort && *abort) {
      client_->abortAll();
      return false;
    }
    // Waits at most about 50 ms a round, so a set abort flag is noticed soon. Only one request is
    // under way, hence the front answer is taken.
    std::vector<HttpAnswer> answers = client_->take(50);
    if (!answers.empty()) {
      answer_ = std::move(answers.front());
      break;
    }
  }
  haveAnswer_ = answer_.started && answer_.answered;
  return haveAnswer_;
}

std::optional<QString> HttpSession::lastResponseText() const {
  if (!haveAnswer_) return std::nullopt;
  return answer_.statusLine;
}

std::optional<bool> HttpSession::connectedState() const {
  if (!haveAnswer_) return std::nullopt;
  return answer_.connected;
}

std::optional<QByteArray> HttpSession::readFirstBlock() const {
  if (!haveAnswer_) return std::nullopt;
  return answer_.firstBlock;
}

std::optional<QString> HttpSession::finalUrl() const {
  if (!haveAnswer_ || answer_.finalUrl.isEmpty()) return std::nullopt;
  return answer_.finalUrl;
}

// Afterwards openUrl() returns false and the getters give nullopt, for adopted sessions too.
void HttpSession::close() {
  if (client_) client_->abortAll();
  client_.reset();
  open_ = haveAnswer_ = false;
}

}  // namespace bv
