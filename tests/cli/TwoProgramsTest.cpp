// Two brenvolt-cli programs on one data folder at once, each adding, importing and making
// categories for a few seconds: every command succeeds (a busy store is waited for, never
// reported), no write is lost and the store checks whole; and `list` answers while a large
// import runs (how long it waited is printed).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <thread>

#include "fakes/CliRunner.h"

using namespace bv;
using namespace bv::test;

namespace {

class TwoProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(home());
    ASSERT_EQ(cli({"category", "add", "Shared"}).status, 0);
  }
  QString home() const { return dir.filePath(QStringLiteral("home")); }
  CliCall call() const { return CliCall{home(), dir.filePath(QStringLiteral("config"))}; }
  CliRun cli(const QStringList& args) const { return runCli(args, call()); }
  QString write(const QString& name, const QByteArray& bytes) const {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  QSet<QString> listed(const char* command, const char* field) const {
    QSet<QString> out;
    const CliRun r = cli({command, "--json"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
      out << QJsonDocument::fromJson(line.toUtf8()).object().value(field).toString();
    return out;
  }

  QTemporaryDir dir;
};

TEST_F(TwoProgramsTest, BothWriteForSecondsAndNothingIsLostOrRefusedAsBusy) {
  struct Worker {
    QSet<QString> locations, categories;
    QStringList failures;
  };
  Worker workers[2];
  QElapsedTimer clock;
  clock.start();
  auto work = [&](int w) {
    Worker& mine = workers[w];
    for (int i = 0; clock.elapsed() < 6000; ++i) {
      const QString tag = QStringLiteral("w%1-%2").arg(w).arg(i);
      CliRun r;
      if (i % 3 == 2) {
        QByteArray doc;
        QStringList urls;
        for (int k = 0; k < 200; ++k) {
          urls << QStringLiteral("https://%1-%2.example/").arg(tag).arg(k);
          doc += urls.back().toUtf8() + " imported\n";
        }
        r = cli({"import", write(tag + ".txt", doc), "--type", "text", "--category", "Shared"});
        if (r.status == 0) mine.locations += QSet<QString>(urls.begin(), urls.end());
      } else if (i % 3 == 1) {
        r = cli({"category", "add", "Category " + tag});
        if (r.status == 0) mine.categories << "Category " + tag;
      } else {
        const QString url = QStringLiteral("https://%1.example/").arg(tag);
        r = cli({"add", url, "--category", "Shared"});
        if (r.status == 0) mine.locations << url;
      }
      if (r.status != 0) mine.failures << tag + ": " + r.err.trimmed();
    }
  };
  std::thread first(work, 0), second(work, 1);
  first.join();
  second.join();

  for (const Worker& w : workers) {
    std::printf("a program added %lld locations and %lld categories\n", qint64(w.locations.size()),
                qint64(w.categories.size()));
    EXPECT_TRUE(w.failures.isEmpty()) << w.failures.join('\n').toStdString();
    EXPECT_GT(w.locations.size(), 0);
  }
  EXPECT_EQ(cli({"check"}).status, 0);
  const QSet<QString> locations = listed("list", "Location");
  const QSet<QString> categories = listed("categories", "Category");
  for (const Worker& w : workers) {
    EXPECT_TRUE(locations.contains(w.locations)) << "locations lost";
    EXPECT_TRUE(categories.contains(w.categories)) << "categories lost";
  }
}

TEST_F(TwoProgramsTest, ListAnswersWhileALargeImportRuns) {
  QByteArray doc;
  for (int i = 0; i < 100000; ++i)
    doc += "https://large" + QByteArray::number(i) + ".example/ a page\n";
  const QString file = write("large.txt", doc);
  ASSERT_EQ(cli({"add", "https://before.example/", "--category", "Shared"}).status, 0);
  QProcess import;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("BRENVOLT_HOME", home());
  env.insert("BRENVOLT_PASSPHRASE", kTestPassphrase);
  env.insert("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
  import.setProcessEnvironment(env);
  import.start(QStringLiteral(BRENVOLT_CLI),
               {"import", file, "--type", "text", "--category", "Shared"});
  ASSERT_TRUE(import.waitForStarted());
  QThread::msleep(200);  // the import is under way
  QElapsedTimer clock;
  clock.start();
  const CliRun list = cli({"list"});
  const qint64 waited = clock.elapsed();
  const bool importRan = import.state() == QProcess::Running;
  import.waitForFinished(120000);
  std::printf("list answered after %lld ms, the import %s\n", waited,
              importRan ? "still running" : "already done");
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains("https://before.example/"));
  EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
  EXPECT_EQ(cli({"check"}).status, 0);
}

}  // namespace
