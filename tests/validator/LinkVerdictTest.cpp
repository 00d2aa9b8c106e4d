// The verdict and the reason of each kind of answer, through the queue of
// many tests at once and the real client, against the loopback server: the
// status reasons, the transport failures, the loops stopped at their first
// repeated address, the second tries, and the three kinds of soft 404.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "fakes/LinkServer.h"
#include "fakes/QtPrinters.h"
#include "validator/LinkTestQueue.h"
#include "validator/LinkVerdict.h"
#include "validator/PageChecks.h"

using namespace bv;
using namespace bv::test;

namespace {

struct Judged {
  LinkVerdict verdict;
  double seconds = 0;
};

// Tests the links at once and returns the verdict of each, in their order.
std::vector<Judged> judgeAll(const QStringList& urls, QueueLimits limits = {},
                             int timeoutMs = 2000) {
  HttpOptions o;
  o.connectTimeoutMs = timeoutMs;
  o.totalTimeoutMs = timeoutMs;
  auto client = makeHttpClient(o);
  LinkTestQueue queue(client.get(), limits);
  for (const QString& u : urls) queue.add(u);
  std::vector<Judged> out(size_t(urls.size()));
  const std::atomic_bool never{false};
  EXPECT_EQ(queue.run(never,
                      [&](LinkFinished& f) {
                        out[f.index] = {judgeLink(f), f.seconds};
                        return true;
                      }),
            LinkTestQueue::End::Done);
  return out;
}

TEST(LinkVerdictTest, EachKindOfAnswerHasItsVerdictAndReason) {
  LinkServer server;
  server.slowMs = 3000;
  const QString closed = QStringLiteral("http://127.0.0.1:%1/x").arg(LinkServer::closedPort());
  struct Case {
    QString url;
    LinkTestResult result;
    QString reason;
  };
  const Case cases[] = {
      {server.url("/200"), LinkTestResult::Passed, "200 OK"},
      {server.url("/chain"), LinkTestResult::Passed, "200 OK"},
      // A page that mentions 404 but matches no rule still passes.
      {server.url("/soft404"), LinkTestResult::Passed, "200 OK"},
      {server.url("/404"), LinkTestResult::Failed, "404 Not Found"},
      {server.url("/410"), LinkTestResult::Failed, "410 Gone"},
      {server.url("/500"), LinkTestResult::Failed, "500 Internal Server Error"},
      {server.url("/loop"), LinkTestResult::Failed, "redirect loop"},
      {server.url("/loop2/a"), LinkTestResult::Failed, "redirect loop"},
      {server.url("/every/shop/item"), LinkTestResult::Failed, kSoftNotFoundReason},
      {server.url("/gone/deep/page"), LinkTestResult::Failed, kHomePageReason},
      {server.url("/notfound200"), LinkTestResult::Failed, kSaysNotFoundReason},
      {server.url("/retry503"), LinkTestResult::Passed, "200 OK (tried again after 1 s)"},
      {server.url("/reset"), LinkTestResult::Failed, "connection reset (tried twice)"},
      {server.url("/slow"), LinkTestResult::Failed, "timed out after 1 s"},
      {closed, LinkTestResult::Failed, "connection refused"},
      // The home page itself is no soft 404, though the site has a page for everything.
      {server.url("/"), LinkTestResult::Passed, "200 OK"},
  };
  QStringList urls;
  for (const Case& c : cases) urls << c.url;
  const std::vector<Judged> judged = judgeAll(urls, {}, 1000);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url.toStdString());
    EXPECT_EQ(judged[i].verdict.result, cases[i].result);
    EXPECT_EQ(judged[i].verdict.reason, cases[i].reason);
  }
  // A loop ends at the first address it comes back to.
  EXPECT_EQ(server.requestsUnder("/loop/") + server.requestsUnder("/loop2/"), 2);
  EXPECT_EQ(server.requestsUnder("/loop"), 3);
  // A reset is tried again; on a kept connection that dies the library itself
  // asks again on another, a few times at most.
  EXPECT_GE(server.requestsUnder("/reset"), 2);
  EXPECT_LE(server.requestsUnder("/reset"), 12);
  EXPECT_EQ(server.requestsUnder("/retry503"), 2);
  // A link's time runs from its first request to its verdict, the wait included.
  EXPECT_GE(judged[11].seconds, 1.0);
  EXPECT_LT(judged[0].seconds, 1.0);
}

TEST(LinkVerdictTest, OneProbePerHostAndFolderAndNoneWhenSwitchedOff) {
  LinkServer server(2);
  const QStringList urls = {server.url("/every/a/1"),   server.url("/every/a/2"),
                            server.url("/every/a/3?x"), server.url("/every/b/1"),
                            server.url("/every/b/2"),   server.url("/every/a/1", 2),
                            server.url("/every/a/2", 2)};
  for (bool probe : {true, false}) {
    SCOPED_TRACE(probe);
    const int before = server.requestsUnder("/every/");
    QueueLimits limits;
    limits.probe = probe;
    for (const Judged& j : judgeAll(urls, limits))
      EXPECT_EQ(j.verdict.result, probe ? LinkTestResult::Failed : LinkTestResult::Passed);
    EXPECT_EQ(server.requestsUnder("/every/") - before, int(urls.size()) + (probe ? 3 : 0));
  }
}

TEST(LinkVerdictTest, ConnectionsAreReusedBetweenLinksAndAlongAChain) {
  LinkServer server;
  QStringList urls;
  for (int i = 0; i < 6; ++i) urls << server.url(QStringLiteral("/200?%1").arg(i));
  urls << server.url("/chain");
  QueueLimits one;
  one.perHost = 1;
  for (bool reuse : {true, false}) {
    SCOPED_TRACE(reuse);
    const int connections = server.connections(), requests = server.requests();
    HttpOptions o;
    o.reuseConnections = reuse;
    auto client = makeHttpClient(o);
    LinkTestQueue queue(client.get(), one);
    for (const QString& u : urls) queue.add(u);
    const std::atomic_bool never{false};
    int passed = 0;
    queue.run(never, [&](LinkFinished& f) {
      passed += judgeLink(f).result == LinkTestResult::Passed;
      return true;
    });
    EXPECT_EQ(passed, 7);
    const int made = server.connections() - connections;
    EXPECT_EQ(made, reuse ? 1 : server.requests() - requests);
  }
}

TEST(LinkVerdictTest, ALinksTimeLeavesOutItsWaitForAFreeSlot) {
  LinkServer server;
  server.holdMs = 150;
  QStringList urls;
  for (int i = 0; i < 6; ++i) urls << server.url(QStringLiteral("/hold?%1").arg(i));
  QueueLimits one;
  one.perHost = 1;
  QElapsedTimer clock;
  clock.start();
  double longest = 0;
  for (const Judged& j : judgeAll(urls, one)) longest = std::max(longest, j.seconds);
  // One at a time: the last waited for five others, yet its own time is one answer's.
  EXPECT_GE(clock.elapsed(), 6 * 150);
  EXPECT_LT(longest * 1000, clock.elapsed() / 2.0);
}

TEST(LinkVerdictTest, TitlesThatReadAsNotFound) {
  for (const char* t : {"Page not found", "404", "Error 404 - Example Shop", "404 Not Found",
                        "Seite nicht gefunden", "Página no encontrada", "Page introuvable",
                        "Pagina non trovata", "Страница не найдена", "ページが見つかりません"})
    EXPECT_TRUE(titleSaysNotFound(QString::fromUtf8(t))) << t;
  for (const char* t : {"", "Page 404", "Welcome", "Found: the best recipes", "Route 404 Diner"})
    EXPECT_FALSE(titleSaysNotFound(QString::fromUtf8(t))) << t;
}

}  // namespace
