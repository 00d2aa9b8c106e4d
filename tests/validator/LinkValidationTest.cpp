// The validation of all locations against the loopback server: which
// locations are tested, what is written, cancel, a failed write, the limits.
#include <gtest/gtest.h>

#include <QHash>
#include <set>

#include "fakes/LinkServer.h"
#include "fakes/StoreFixture.h"
#include "validator/LinkTestSteps.h"
#include "validator/LinkValidation.h"

using namespace bv;
using namespace bv::test;

namespace {

// Fills the store through addOld(), runs LinkValidation over it and reads the records back with
// byLocation(). Every location starts with recognisable old values, so untouched() tells what a
// run left alone, while a written result carries kToday as its day. Callbacks, a replaced client
// and limits are set before run(), which returns only when the validation has ended. The tests
// steer a run from its callbacks or from a second storage connection, and check the limits by the
// server's own counts.
constexpr int kToday = 80000;

// The library's client, except that addresses holding "undetermined" get an
// answer that says the request could not be set up.
class UndeterminedFor final : public HttpClient {
 public:
  explicit UndeterminedFor(const HttpOptions& o) : real_(makeHttpClient(o)) {}
  quint64 start(const QString& url) override {
    if (!url.contains(QLatin1String("undetermined"))) return real_->start(url);
    HttpAnswer a;
    // The number comes from how many answers are held: the first gets 1000000, a second one added
    // before the next take() gets 1000001.
    a.id = 1000000 + quint64(held_.size());
    a.url = url;
    held_.push_back(a);
    return a.id;
  }
  std::vector<HttpAnswer> take(int waitMs) override {
    // Held answers are handed out at once, without waiting and without asking the real client,
    // whose answers follow at a later call. A moved-from vector has no promised content, so
    // clear() is what makes it empty for the next start().
    std::vector<HttpAnswer> out = std::move(held_);
    held_.clear();
    if (out.empty()) return real_->take(waitMs);
    return out;
  }
  // Held answers count as running, so a caller that goes on while this is above zero still comes
  // to collect them.
  int running() const override { return real_->running() + int(held_.size()); }
  void abortAll() override {
    held_.clear();
    real_->abortAll();
  }

 private:
  std::unique_ptr<HttpClient> real_;
  std::vector<HttpAnswer> held_;
};

class LinkValidationTest : public StoreFixture {
 protected:
  // addOld() puts its locations into this category, so it is added before any test body runs.
  LinkValidationTest() { addCategory("Links"); }

  static ValidationOptions options() {
    ValidationOptions o;
    o.http.connectTimeoutMs = 2000;
    o.http.totalTimeoutMs = 2000;
    return o;
  }
  // Adds a location with earlier validation values, so that what a run leaves alone shows.
  void addOld(const QString& url, int validated = 1) {
    LocationsFile f(*storage, messages);
    f.open();
    LocationRecord r;
    r.Location = url;
    r.Category = QStringLiteral("Links");
    r.Validated = validated;
    r.LastValidated = 5;
    r.MovedTo = QStringLiteral("old");
    r.Custom2 = QStringLiteral("old");
    // ASSERT_TRUE returns from addOld() only, not from the test that called it, and needs this
    // function to be void.
    ASSERT_TRUE(f.insert(r));
  }
  QHash<QString, LocationRecord> byLocation() {
    LocationsFile f(*storage, messages);
    f.open();
    QHash<QString, LocationRecord> out;
    // The address is the key, so two records with the same address would leave one entry. The
    // tests give every location an address of its own, with a query such as ?3 where the path
    // repeats.
    for (auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")})) out.insert(r.Location, r);
    return out;
  }
  LinkValidation::End run(LinkValidation& v, std::atomic_bool* cancel = nullptr) {
    // Stands in when the caller passes no flag and stays false. A local is enough, since v.run()
    // has returned before it goes out of scope.
    std::atomic_bool never{false};
    v.setToday([] { return kToday; });
    return v.run(cancel ? *cancel : never);
  }
  bool untouched(const LocationRecord& r) {
    // Matches only records added with the default validated value of 1; one added with 0 or 2
    // never counts as untouched.
    return r.Validated == 1 && r.LastValidated == 5 && r.MovedTo == "old" && r.Custom2 == "old";
  }

  LinkServer server;
};

TEST_F(LinkValidationTest, TestsHttpAndHttpsInAnyCaseAndWritesTheResults) {
  const QString moved = server.url("/301");
  // The record is stored with the scheme in capitals, so the lookup by `dead` below needs this
  // same spelling.
  const QString dead = server.url("/404").replace("http://", "HTTP://");
  const QString https = QStringLiteral("https://127.0.0.1:%1/").arg(LinkServer::closedPort());
  const QString ftp = QStringLiteral("ftp://127.0.0.1:%1/").arg(LinkServer::closedPort());
  const QString mail = QStringLiteral("mailto:someone@example.org");
  for (const QString& u : {moved, dead, https, ftp, mail}) addOld(u);

  LinkValidation v(*storage, messages, options());
  std::vector<LinkOutcome> tested;
  v.onTested = [&](const LinkOutcome& o) { tested.push_back(o); };
  qint64 lastMet = 0, lastTotal = 0;
  v.onProgress = [&](qint64 met, qint64 total) {
    lastMet = met;
    lastTotal = total;
  };
  EXPECT_EQ(run(v), LinkValidation::End::Done);
  // Three of the five are tested: http, HTTP and https. The ftp and mailto locations are passed
  // over, yet the progress counts them, so it still ends at 5 of 5.
  EXPECT_EQ(tested.size(), 3u);
  EXPECT_EQ(lastMet, 5);
  EXPECT_EQ(lastTotal, 5);

  auto r = byLocation();
  EXPECT_EQ(r[moved].Validated, 1);
  EXPECT_EQ(r[moved].LastValidated, kToday);
  EXPECT_EQ(r[moved].MovedTo, server.url("/200"));
  EXPECT_EQ(r[moved].Custom2, QStringLiteral("HTTP/1.1 200 OK"));
  EXPECT_EQ(r[dead].Validated, 2);
  EXPECT_EQ(r[dead].LastValidated, kToday);
  // A failure without a redirect leaves the earlier MovedTo in place, while Custom2 is replaced by
  // the new status line.
  EXPECT_EQ(r[dead].MovedTo, QStringLiteral("old"));
  EXPECT_EQ(r[dead].Custom2, QStringLiteral("HTTP/1.1 404 Not Found"));
  EXPECT_EQ(r[https].Validated, 2);
  EXPECT_EQ(r[https].LastValidated, kToday);
  EXPECT_TRUE(untouched(r[ftp]));
  EXPECT_TRUE(untouched(r[mail]));
}

TEST_F(LinkValidationTest, AnUndeterminedResultKeepsTheOldValues) {
  const QString undetermined = server.url("/200?undetermined");
  const QString fine = server.url("/200");
  addOld(undetermined);
  addOld(fine);
  LinkValidation v(*storage, messages, options());
  // Has to be set before the run, so that the request for the undetermined address is answered by
  // the replaced client and never reaches the server.
  v.setClient(std::make_unique<UndeterminedFor>(options().http));
  int tested = 0;
  v.onTested = [&](const LinkOutcome&) { ++tested; };
  EXPECT_EQ(run(v), LinkValidation::End::Done);
  // The undetermined link is reported to onTested like the other one, although nothing is written
  // for it.
  EXPECT_EQ(tested, 2);
  auto r = byLocation();
  EXPECT_TRUE(untouched(r[undetermined]));
  EXPECT_EQ(r[fine].LastValidated, kToday);
}

TEST_F(LinkValidationTest, CancelAfterTwoResultsLeavesTheRestUntouched) {
  for (int i = 0; i < 10; ++i) addOld(server.url(QStringLiteral("/hold?%1").arg(i)));
  LinkValidation v(*storage, messages, options());
  std::atomic_bool cancel{false};
  int tested = 0;
  v.onTested = [&](const LinkOutcome&) {
    // The flag is raised from inside the second report, so the run has to notice it before it
    // reports a third.
    if (++tested == 2) cancel = true;
  };
  EXPECT_EQ(run(v, &cancel), LinkValidation::End::Cancelled);
  EXPECT_EQ(tested, 2);
  int written = 0, left = 0;
  for (const auto& r : byLocation()) {
    if (r.LastValidated == kToday) ++written;
    if (untouched(r)) ++left;
  }
  // The two results that were in before the cancel are stored and not thrown away: 2 written and 8
  // untouched make the 10.
  EXPECT_EQ(written, 2);
  EXPECT_EQ(left, 8);
}

TEST_F(LinkValidationTest, AFailedWriteStopsTheRunWithTheStandardMessage) {
  for (int i = 0; i < 4; ++i) addOld(server.url(QStringLiteral("/200?%1").arg(i)));
  addOld(QStringLiteral("mailto:held@example.org"));
  // Another connection holds the data file for writing.
  auto other = makeStorage();
  LocationsFile holder(*other, messages);
  holder.open();
  LocationRecord held;
  held.Location = QStringLiteral("mailto:held@example.org");
  held = *holder.fetch(QStringLiteral("K_Location"), held);
  // The batch stays open with a changed record in it until cancelBatch() below, so it spans the
  // whole run. The record held is a mailto location, which the run does not test; it is the data
  // file that is blocked, not one of the tested records.
  ASSERT_TRUE(holder.beginBatch());
  held.Comments = QStringLiteral("being changed");
  ASSERT_TRUE(holder.tryUpdate(held));

  LinkValidation v(*storage, messages, options());
  messages.expect(QStringLiteral("Record was not updated"));
  EXPECT_EQ(run(v), LinkValidation::End::Failed);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Record was not updated"));
  EXPECT_TRUE(messages.lastText().contains(QLatin1String("Process:View")))
      << messages.lastText().toStdString();
  // The batch is given up before the records are read back. All five must then be untouched: the
  // failed write may not leave some of the four results behind.
  holder.cancelBatch();
  for (const auto& r : byLocation()) EXPECT_TRUE(untouched(r)) << r.Location.toStdString();
}

TEST_F(LinkValidationTest, TheHostsTakeTurnsWithinTheLimits) {
  LinkServer hosts(5);
  // Each answer is held for 150 ms, so requests overlap and the server can count how many are in
  // flight.
  hosts.holdMs = 150;
  // The first host's links come first in key order, many of them.
  for (int i = 0; i < 16; ++i) addOld(hosts.url(QStringLiteral("/hold?%1").arg(i), 1));
  for (int h = 2; h <= 5; ++h)
    for (int i = 0; i < 6; ++i) addOld(hosts.url(QStringLiteral("/hold?%1").arg(i), h));
  ValidationOptions o = options();
  // Both limits matter here: five hosts with 3 each could have 15 requests in flight, so the total
  // of 10 is reached first.
  o.concurrency = 10;
  o.perHost = 3;
  LinkValidation v(*storage, messages, o);
  int passed = 0;
  v.onTested = [&](const LinkOutcome& r) { passed += r.result == LinkTestResult::Passed; };
  EXPECT_EQ(run(v), LinkValidation::End::Done);
  // 16 links of the first host and 6 for each of the other four: 16 + 24 = 40.
  EXPECT_EQ(passed, 40);
  // The first ten requests go to every host in turn, not three to each of the first ones.
  const std::vector<int> order = hosts.hostOrder();
  ASSERT_GE(order.size(), 10u);
  // Taking turns gives each of the five hosts two of the first ten requests. Filling one host
  // after another would give 3, 3, 3 and 1, and only four hosts would be seen.
  EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 10).size(), 5u);
  for (int h = 1; h <= 5; ++h) {
    SCOPED_TRACE(h);
    EXPECT_LE(hosts.maxInFlight(h), 3);
    // The lower bounds show that the links really run side by side: at least two at once on a
    // host, and more in total than a single host may have.
    EXPECT_GE(hosts.maxInFlight(h), 2);
  }
  EXPECT_LE(hosts.maxInFlightTotal(), 10);
  EXPECT_GT(hosts.maxInFlightTotal(), 3);
}

TEST_F(LinkValidationTest, TellsWhatChangedSinceTheLastRun) {
  const QString broke = server.url("/404"), mended = server.url("/200?mended"),
                stillFine = server.url("/200?fine"), firstTime = server.url("/410");
  // The second argument is the earlier result: 1 passed, 2 failed, 0 never tested. Only a change
  // between 1 and 2 counts as turned, so `firstTime` fails and has a reason but is in neither
  // list.
  addOld(broke, 1);
  addOld(mended, 2);
  addOld(stillFine, 1);
  addOld(firstTime, 0);
  LinkValidation v(*storage, messages, options());
  QStringList failing, passing;
  QHash<QString, QString> reasons;
  v.onTested = [&](const LinkOutcome& o) {
    if (failsNow(o)) failing << o.location;
    if (passesNow(o)) passing << o.location;
    reasons.insert(o.location, o.reason);
  };
  EXPECT_EQ(run(v), LinkValidation::End::Done);
  EXPECT_EQ(failing, QStringList{broke});
  EXPECT_EQ(passing, QStringList{mended});
  EXPECT_EQ(reasons.value(broke), "404 Not Found");
  EXPECT_EQ(reasons.value(firstTime), "410 Gone");
  // The next run compares with what this one stored.
  LinkValidation again(*storage, messages, options());
  int turned = 0;
  again.onTested = [&](const LinkOutcome& o) { turned += failsNow(o) || passesNow(o); };
  EXPECT_EQ(run(again), LinkValidation::End::Done);
  // The first run stored 2 for `broke` and `firstTime` and 1 for the other two. The same answers
  // come again, so nothing turns.
  EXPECT_EQ(turned, 0);
}

}  // namespace
