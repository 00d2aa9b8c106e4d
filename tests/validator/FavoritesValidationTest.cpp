// The favorites validation against the loopback server: every file of the
// favorites folder is tested as the validation of all links tests, the failed
// ones are kept, and the database is left as it was.
#include <gtest/gtest.h>

#include <QDir>

#include "fakes/LinkServer.h"
#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "validator/FavoritesValidationJob.h"
#include "validator/LinkTestSteps.h"

using namespace bv;
using namespace bv::test;

namespace {

class FavoritesValidationTest : public StoreFixture {
 protected:
  void shortcut(const QString& name, const QByteArray& content) {
    const QString file = path("Favorites/" + name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  void shortcutTo(const QString& name, const QString& url) {
    shortcut(name, "[InternetShortcut]\r\nURL=" + url.toUtf8() + "\r\n");
  }
  LinkServer server{2};
};

TEST_F(FavoritesValidationTest, OnlyTheFailedEntriesRemainAndNothingIsWritten) {
  addCategory("Kept");
  addLocation(server.url("/404"), "Kept");
  shortcutTo("Good.url", server.url("/200"));
  shortcutTo("Moved.url", server.url("/301", 2));
  shortcutTo("News/Gone.url", server.url("/404"));
  shortcutTo("News/Broken.url", server.url("/500", 2));
  shortcutTo("Refused.url", QStringLiteral("http://127.0.0.1:%1/").arg(LinkServer::closedPort()));
  shortcutTo("Local.url", "file:///etc/passwd");     // fetched by HTTP and FTP only
  shortcut("desktop.ini", "[.ShellClassInfo]\r\n");  // no address: fails

  ValidationOptions options;
  options.http.totalTimeoutMs = 5000;
  FavoritesValidationJob job(options, path("Favorites"));
  job.attach(storage.get(), &messages);
  QList<int> order;
  QObject::connect(&job, &FavoritesValidationJob::rowTested,
                   [&](int row, LinkTestResult) { order << row; });
  NoProgress progress;
  const std::atomic_bool never{false};
  ASSERT_TRUE(job.run(progress, never).ok());
  job.attach(nullptr, nullptr);

  QStringList failed;
  for (int row : job.failed()) failed << job.list().entries[size_t(row)].shortcut;
  failed.sort();
  EXPECT_EQ(failed, (QStringList{"Local.url", "News/Broken.url", "News/Gone.url", "Refused.url",
                                 "desktop.ini"}));
  EXPECT_EQ(job.tested(), 7);
  EXPECT_EQ(job.passed(), 2);
  EXPECT_EQ(order.size(), 7);
  // The location whose address failed keeps its state.
  LocationsFile f(*storage, messages);
  f.open();
  const auto all = f.readAll(KeyRange{QStringLiteral("K_Location")});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Validated, 0);
  EXPECT_EQ(all[0].LastValidated, 0);
}

}  // namespace
