// The verdict and the reason of a link test.
#include "validator/LinkVerdict.h"

#include <QHash>

#include "validator/LinkTestSteps.h"

namespace bv {
namespace {

// Turns a finished link request into a verdict and a reason in words. judgeLink runs the link
// test's steps over the answer already received and takes the result and the findings for the
// record from them. The reason is built apart from that: answerReason looks at transport failures
// first and passes an HTTP status on to statusReason, which consults the phrase table. A dead
// page's sign can only turn a pass into a failure, and the retry note is added last, whatever the
// verdict.
const QHash<int, QString>& phrases() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A status that is not listed gives an empty phrase, which statusReason takes as the sign
  // to use the server's own words.
  static const QHash<int, QString> table = {
      {200, QStringLiteral("OK")},
      {201, QStringLiteral("Created")},
      {202, QStringLiteral("Accepted")},
      {203, QStringLiteral("Non-Authoritative Information")},
      {204, QStringLiteral("No Content")},
      {206, QStringLiteral("Partial Content")},
      {300, QStringLiteral("Multiple Choices")},
      {301, QStringLiteral("Moved Permanently")},
      {302, QStringLiteral("Found")},
      {303, QStringLiteral("See Other")},
      {304, QStringLiteral("Not Modified")},
      {305, QStringLiteral("Use Proxy")},
      {307, QStringLiteral("Temporary Redirect")},
      {308, QStringLiteral("Permanent Redirect")},
      {400, QStringLiteral("Bad Request")},
      {401, QStringLiteral("Unauthorized")},
      {402, QStringLiteral("Payment Required")},
      {403, QStringLiteral("Forbidden")},
      {404, QStringLiteral("Not Found")},
      {405, QStringLiteral("Method Not Allowed")},
      {406, QStringLiteral("Not Acceptable")},
      {407, QStringLiteral("Proxy Authentication Required")},
      {408, QStringLiteral("Request Timeout")},
      {409, QStringLiteral("Conflict")},
      {410, QStringLiteral("Gone")},
      {411, QStringLiteral("Length Required")},
      {412, QStringLiteral("Precondition Failed")},
      {413, QStringLiteral("Content Too Large")},
      {414, QStringLiteral("URI Too Long")},
      {415, QStringLiteral("Unsupported Media Type")},
      {416, QStringLiteral("Range Not Satisfiable")},
      {417, QStringLiteral("Expectation Failed")},
      {418, QStringLiteral("I'm a teapot")},
      {421, QStringLiteral("Misdirected Request")},
      {422, QStringLiteral("Unprocessable Content")},
      {423, QStringLiteral("Locked")},
      {425, QStringLiteral("Too Early")},
      {426, QStringLiteral("Upgrade Required")},
      {428, QStringLiteral("Precondition Required")},
      {429, QStringLiteral("Too Many Requests")},
      {431, QStringLiteral("Request Header Fields Too Large")},
      {451, QStringLiteral("Unavailable For Legal Reasons")},
      {500, QStringLiteral("Internal Server Error")},
      {501, QStringLiteral("Not Implemented")},
      {502, QStringLiteral("Bad Gateway")},
      {503, QStringLiteral("Service Unavailable")},
      {504, QStringLiteral("Gateway Timeout")},
      {505, QStringLiteral("HTTP Version Not Supported")},
      {506, QStringLiteral("Variant Also Negotiates")},
      {507, QStringLiteral("Insufficient Storage")},
      {508, QStringLiteral("Loop Detected")},
      {510, QStringLiteral("Not Extended")},
      {511, QStringLiteral("Network Authentication Required")},
  };
  return table;
}

// The phrase of a status line ("HTTP/1.1 404 Nope" gives "Nope").
QString linePhrase(const QString& statusLine) {
  // Part 0 is the protocol and part 1 the status, so the phrase starts at part 2 and may have
  // several words; "HTTP/2 520" has two parts and gives an empty phrase.
  const QStringList parts = statusLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return parts.size() > 2 ? parts.mid(2).join(QLatin1Char(' ')) : QString();
}

}  // namespace

// The table wins over the server: 404 with "HTTP/1.1 404 Nope" gives "404 Not Found", while 299
// with "HTTP/1.1 299 All Fine" gives "299 All Fine". With neither phrase the bare number remains.
QString statusReason(int status, const QString& statusLine) {
  QString phrase = phrases().value(status);
  if (phrase.isEmpty()) phrase = linePhrase(statusLine);
  return phrase.isEmpty() ? QString::number(status) : QString::number(status) + u' ' + phrase;
}

// A recorded failure is reported before the status is looked at, so a redirect loop reads as one
// whatever status the answer also carries.
QString answerReason(const HttpAnswer& a) {
  if (!a.started) return QStringLiteral("no Internet session could be opened");
  switch (a.failure) {
    case HttpFailure::None:
      break;
    case HttpFailure::Refused:
      return QStringLiteral("connection refused");
    case HttpFailure::HostNotFound:
      return QStringLiteral("host not found");
    case HttpFailure::TimedOut:
      // Whole seconds, but at least 1: 0.3 s reads as "1 s" and 29.6 s as "30 s".
      return QStringLiteral("timed out after %1 s").arg(qMax(1, qRound(a.seconds)));
    case HttpFailure::TlsUntrusted:
      return QStringLiteral("TLS certificate not trusted");
    case HttpFailure::TooManyRedirects:
      return QStringLiteral("too many redirects");
    case HttpFailure::RedirectLoop:
      return QStringLiteral("redirect loop");
    case HttpFailure::Reset:
      return QStringLiteral("connection reset");
    case HttpFailure::Other:
      return a.errorText.isEmpty() ? QStringLiteral("no answer") : a.errorText;
  }
  if (!a.answered) return a.errorText.isEmpty() ? QStringLiteral("no answer") : a.errorText;
  if (a.http) return statusReason(a.status, a.statusLine);
  return a.statusLine.isEmpty() ? QStringLiteral("fetched") : a.statusLine;
}

LinkVerdict judgeLink(const LinkFinished& link) {
  HttpSession session(link.answer);
  LinkTestSteps steps(link.url, session);
  LinkVerdict v;
  v.result = steps.runAll();
  v.movedTo = steps.movedTo;
  v.custom2 = steps.custom2;
  v.reason = answerReason(link.answer);
  // A link that failed or stayed undetermined keeps the reason of its own answer; the page's sign
  // counts only against a pass.
  if (v.result == LinkTestResult::Passed && !link.pageFailure.isEmpty()) {
    v.result = LinkTestResult::Failed;
    v.reason = link.pageFailure;
  }
  // With 2 tries and a wait of 5 s the reason becomes "503 Service Unavailable (tried again after
  // 5 s)"; without a wait it ends in "(tried twice)".
  if (link.tries > 1)
    v.reason += link.waitedSeconds > 0
                    ? QStringLiteral(" (tried again after %1 s)").arg(link.waitedSeconds)
                    : QStringLiteral(" (tried twice)");
  return v;
}

}  // namespace bv
