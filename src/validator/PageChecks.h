#pragma once
// The checks that tell a dead page answered with 2xx from a live one: a
// redirect from a deep address to the site's home page, a title that reads
// as a not-found page, and a site that answers an address that cannot exist
// with the same page (compared with the answer to a sibling probe).
#include <QSet>
#include <QString>

#include "platform/HttpClient.h"

namespace bv {

inline const QString kSoftNotFoundReason =
    QStringLiteral("soft 404 (the site answers every address with this page)");
inline const QString kHomePageReason = QStringLiteral("redirected to the site's home page");
inline const QString kSaysNotFoundReason = QStringLiteral("page says it is not found");

// The text of the page's <title>, entities decoded and spaces collapsed.
QString pageTitle(const QByteArray& page);
// Whether a title reads as a not-found page, in English or another common language.
bool titleSaysNotFound(const QString& title);
// Whether `url` (tested) was not a root but `finalUrl` (reached) is the bare root of a site.
bool redirectedToHome(const QString& url, const QString& finalUrl);
// The reason a 2xx answer fails without a probe (home page, not-found title), or empty.
QString pageRuleFailure(const QString& url, const HttpAnswer& answer);

// The folder of a link that a probe stands for ("http://host:port/a/b/"), or
// empty when the link is a site's root (its home page is no soft 404).
QString probeFolder(const QString& url);
// An address in that folder that cannot exist: a random name of 24 letters.
QString probeAddress(const QString& folder);

// What a page comparison needs of an answer, kept per folder for the run.
struct PageSummary {
  bool passed = false;  // the answer was 2xx
  QString finalUrl;
  QString title;
  qint64 length = -1;
  QSet<quint32> shingles;
};
PageSummary summarizePage(const HttpAnswer& answer);
// Whether the probe's answer shows that the link's page is what the site
// answers for any address: same final address, or same title and length
// within 10%, or near-identical text.
bool sameAsProbe(const PageSummary& link, const PageSummary& probe);

// For one link on its own (the Link Test window): asks the link's folder for
// an address that cannot exist and gives the soft-404 reason when the answer
// matches the link's, else empty. Waits for the answer; `abort` drops it.
QString probeOneLink(const QString& url, const HttpAnswer& answer, const HttpOptions& options,
                     const std::atomic_bool* abort);

}  // namespace bv
