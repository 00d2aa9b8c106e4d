#pragma once
// What a link test concludes from a link's outcome: the result, the findings
// for the location record, and a reason a person understands ("404 Not
// Found", "connection refused", "redirect loop", a soft 404, ...).
#include <QString>
#include <optional>

#include "data/LinkTestResult.h"
#include "platform/HttpClient.h"
#include "validator/LinkTestQueue.h"

namespace bv {

struct LinkVerdict {
  LinkTestResult result = LinkTestResult::Undetermined;
  QString reason;
  std::optional<QString> movedTo, custom2;  // for URL:MovedTo and URL:Custom2
};

// The link test's steps over the outcome's answer, failed by a dead page's
// sign when they pass.
LinkVerdict judgeLink(const LinkFinished& link);

// "404 Not Found": the status and its standard phrase (the server's own when
// the status has none).
QString statusReason(int status, const QString& statusLine = {});
// The reason of an answer by itself: its transport failure or its status.
QString answerReason(const HttpAnswer& answer);

}  // namespace bv
