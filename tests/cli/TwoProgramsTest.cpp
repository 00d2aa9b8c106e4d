// Two brenvolt-cli programs on one data folder at once, each adding, importing and making
// categories for a few seconds, or one validating the links while the other imports, renames
// and deletes: every command succeeds (a busy store is waited for, never reported), no write is
// lost and the store checks whole; and `list` answers while a large import runs (how long it
// waited is printed).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <atomic>
#include <thread>

#include "fakes/CliRunner.h"
#include "fakes/LinkServer.h"

using namespace bv;
using namespace bv::test;

namespace {

// Lets separate runs of the command work on one data folder at the same time, from two threads or
// beside a QProcess, and then compares the store with what was reported as done. During the work
// each thread notes only what ended with status 0; after the threads are joined, check is run and
// the listings are read back. Failures are gathered in lists and judged at the end on the test's
// own thread.
class TwoProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(home());
    ASSERT_EQ(cli({"category", "add", "Shared"}).status, 0);
  }
  QString home() const { return dir.filePath(QStringLiteral("home")); }
  // Every run gets the same data folder and the same configuration folder, which is what makes the
  // programs share one store.
  CliCall call() const { return CliCall{home(), dir.filePath(QStringLiteral("config"))}; }
  CliRun cli(const QStringList& args) const { return runCli(args, call()); }
  QString write(const QString& name, const QByteArray& bytes) const {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file is closed as f goes out of scope, so the bytes are written out before the caller
    // hands the path to a command.
    return f.fileName();
  }
  QSet<QString> listed(const char* command, const char* field) const {
    // A set, because the tests ask only whether an address or name is present. An entry listed
    // twice would not show here.
    QSet<QString> out;
    for (const QJsonObject& o : objects(command)) out << o.value(field).toString();
    return out;
  }
  QList<QJsonObject> objects(const char* command) const {
    QList<QJsonObject> out;
    const CliRun r = cli({command, "--json"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
      out << QJsonDocument::fromJson(line.toUtf8()).object();
    return out;
  }
  // A text file of `count` addresses under `prefix`, with the addresses it holds.
  QString textFile(const QString& name, const QString& prefix, int count, QStringList* urls) const {
    // A prefix "p" and a count of 2 give the lines "p-0 imported" and "p-1 imported". The
    // addresses are appended to urls, which is not cleared first, so the callers pass an empty
    // list.
    QByteArray doc;
    for (int k = 0; k < count; ++k) {
      *urls << QStringLiteral("%1-%2").arg(prefix).arg(k);
      doc += urls->back().toUtf8() + " imported\n";
    }
    return write(name, doc);
  }

  QTemporaryDir dir;
};

TEST_F(TwoProgramsTest, BothWriteForSecondsAndNothingIsLostOrRefusedAsBusy) {
  struct Worker {
    QSet<QString> locations, categories;
    QStringList failures;
  };
  // Each thread writes only to its own entry, and the entries are read after both joins, so they
  // need no lock.
  Worker workers[2];
  QElapsedTimer clock;
  clock.start();
  auto work = [&](int w) {
    Worker& mine = workers[w];
    // The time is looked at only between commands, so the last one of each thread may end after
    // the 6000 ms.
    for (int i = 0; clock.elapsed() < 6000; ++i) {
      // The tag holds the number of the thread and of the step, such as w0-2, so the two programs
      // never add the same address or category and each loss can be traced to one command.
      const QString tag = QStringLiteral("w%1-%2").arg(w).arg(i);
      CliRun r;
      // The steps go round in threes: one address, one category, then an import of 200 addresses
      // in a single command.
      if (i % 3 == 2) {
        QStringList urls;
        const QString file = textFile(tag + ".txt", "https://" + tag + ".example/page", 200, &urls);
        r = cli({"import", file, "--type", "text", "--category", "Shared"});
        // Only an import that reported success counts. What is noted here has to be found in the
        // listing afterwards.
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
    // Without this, a thread that wrote nothing would pass the checks for losses, as an empty set
    // is contained in any other.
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

// The validation reads every link's record afresh and writes its result back while the other
// program moves locations to a renamed category, deletes and imports: the results land, and
// nothing the other program wrote is undone.
TEST_F(TwoProgramsTest, OneValidatesWhileTheOtherImportsRenamesAndDeletes) {
  LinkServer server;
  QStringList first;
  for (int k = 0; k < 20; ++k) first << server.url(QStringLiteral("/every/first/%1").arg(k));
  // This link always fails, so a complete validation ends with status 3, and a status of 0 or 1 is
  // noted as a failure below.
  first << server.url("/404");
  ASSERT_EQ(cli({"category", "add", "Moving 0"}).status, 0);
  for (const QString& url : first) ASSERT_EQ(cli({"add", url, "--category", "Moving 0"}).status, 0);

  // The flag is the only thing both threads touch while they run. The validator's list and count
  // are plain variables and are read only after it has been joined.
  std::atomic_bool writing{true};
  QStringList validationFailures;
  int validations = 0;
  std::thread validator([&] {
    // The test is at the end of the loop, so at least one validation runs, and one that is under
    // way when writing is cleared is finished.
    do {
      const CliRun r = cli({"validate", "--timeout", "20"});
      ++validations;
      // 3: a link failed (the 404 does)
      if (r.status != 3 || !r.out.contains("Tested "))
        validationFailures << QStringLiteral("status %1: %2").arg(r.status).arg(r.err.trimmed());
    } while (writing);
  });

  QSet<QString> present(first.begin(), first.end()), deleted;
  QStringList failures;
  int moving = 0;  // the moving category's number: its name is "Moving n"
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; clock.elapsed() < 6000; ++i) {
    const QString tag = QStringLiteral("w%1").arg(i);
    CliRun r;
    // Four steps repeat: import 20 addresses, add one, rename the category, delete the address
    // added two steps before. Only one category is in use at a time, under its current name.
    switch (i % 4) {
      case 0: {
        QStringList urls;
        const QString file = textFile(tag + ".txt", server.url("/every/" + tag), 20, &urls);
        r = cli({"import", file, "--type", "text", "--category",
                 QStringLiteral("Moving %1").arg(moving)});
        if (r.status == 0) present += QSet<QString>(urls.begin(), urls.end());
        break;
      }
      case 1: {
        const QString url = server.url("/every/added/" + tag);
        r = cli({"add", url, "--category", QStringLiteral("Moving %1").arg(moving)});
        if (r.status == 0) present << url;
        break;
      }
      case 2:
        r = cli({"category", "rename", QStringLiteral("Moving %1").arg(moving),
                 QStringLiteral("Moving %1").arg(moving + 1)});
        // The number goes up only when the rename succeeded, so the steps that follow always use
        // the name the category really has.
        if (r.status == 0) ++moving;
        break;
      default: {
        // Step i - 2 is the one that added an address: step 7 deletes what step 5 added as w5.
        const QString url = server.url("/every/added/" + QStringLiteral("w%1").arg(i - 2));
        r = cli({"delete", url});
        if (r.status == 0) {
          present.remove(url);
          deleted << url;
        }
      }
    }
    if (r.status != 0) failures << tag + ": " + r.err.trimmed();
  }
  // The flag has to be cleared before the join, or the validator would go on and the join would
  // never return.
  writing = false;
  validator.join();

  std::printf("%d validations beside %lld locations written and %d renames\n", validations,
              qint64(present.size()), moving);
  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  EXPECT_TRUE(validationFailures.isEmpty()) << validationFailures.join('\n').toStdString();
  EXPECT_GT(moving, 0);
  EXPECT_EQ(cli({"check"}).status, 0);
  QSet<QString> listedNow;
  for (const QJsonObject& o : objects("list")) {
    const QString url = o.value("Location").toString();
    listedNow << url;
    // Every location went with each rename: none was written back under an old name.
    EXPECT_EQ(o.value("Category").toString(), QStringLiteral("Moving %1").arg(moving))
        << url.toStdString();
  }
  EXPECT_TRUE(listedNow.contains(present)) << "locations lost";
  // A validation that had read a record before it was deleted must not bring it back when it
  // writes its result.
  EXPECT_FALSE(listedNow.intersects(deleted)) << "a deleted location came back";
  // The validation's results were written: the first links were there for every run.
  for (const QJsonObject& o : objects("list")) {
    if (first.contains(o.value("Location").toString())) {
      // A missing LastValidated would also read as 0, so this fails both for a result that was not
      // written and for a field left out of the JSON.
      EXPECT_NE(o.value("LastValidated").toInt(), 0)
          << o.value("Location").toString().toStdString();
    }
  }
}

// An HTML export reads each category's fragments as it comes to the category's locations,
// while the other program renames a category with its fragment and locations: every export
// and every rename ends in its own time, none after the other's busy time as "locked".
TEST_F(TwoProgramsTest, AnHtmlExportBesideCategoryRenames) {
  // The import file holds 200 categories, each with one fragment and 50 locations, which is 10000
  // locations. Every line names its table, and a category's line comes before the lines that refer
  // to it.
  QByteArray doc;
  for (int c = 0; c < 200; ++c) {
    const QByteArray name = "C" + QByteArray::number(c);
    doc += R"({"table":"Categories","Category":")" + name + "\"}\n";
    doc += R"({"table":"CatHTML","Category":")" + name +
           R"(","TypeOfHTML":"Before Category","HTMLtoAdd":"<p>)" + name + "</p>\"}\n";
    for (int k = 0; k < 50; ++k)
      doc += R"({"table":"BRENVOLT","Location":"https://)" + name + "-" + QByteArray::number(k) +
             R"(.example/","Category":")" + name + R"(","Description":"a page"})" + "\n";
  }
  ASSERT_EQ(cli({"import", write("site.jsonl", doc)}).status, 0);
  // The category to be renamed has a fragment and a location of its own, so each rename has to
  // change three tables while the export may be reading them.
  ASSERT_EQ(cli({"category", "add", "Moving 0"}).status, 0);
  ASSERT_EQ(cli({"fragment", "add", "Moving 0", "--type", "Before Category", "--html", "<p>m</p>"})
                .status,
            0);
  ASSERT_EQ(cli({"add", "https://moving.example/", "--category", "Moving 0"}).status, 0);

  std::atomic_bool renaming{true};
  QStringList exportFailures;
  int exports = 0;
  std::thread exporter([&] {
    do {
      // Each export writes to the same site.html, so the later ones replace a file that is already
      // there.
      const CliRun r = cli({"export", dir.filePath("site.html"), "--type", "table"});
      ++exports;
      if (r.status != 0) exportFailures << r.err.trimmed();
    } while (renaming);
  });
  QStringList failures;
  int moving = 0;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 4000) {
    const CliRun r = cli({"category", "rename", QStringLiteral("Moving %1").arg(moving),
                          QStringLiteral("Moving %1").arg(moving + 1)});
    // After a failed rename the old name is still the right one, so the number stays and the next
    // round tries the same step again.
    if (r.status == 0)
      ++moving;
    else
      failures << r.err.trimmed();
  }
  renaming = false;
  exporter.join();
  std::printf("%d exports beside %d renames in %lld ms\n", exports, moving, clock.elapsed());
  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  EXPECT_TRUE(exportFailures.isEmpty()) << exportFailures.join('\n').toStdString();
  // With no rename done, the two empty failure lists would prove nothing about exports and renames
  // side by side.
  EXPECT_GT(moving, 0);
  EXPECT_EQ(cli({"check"}).status, 0);
  EXPECT_TRUE(listed("categories", "Category").contains(QStringLiteral("Moving %1").arg(moving)));
}

TEST_F(TwoProgramsTest, ListAnswersWhileALargeImportRuns) {
  QByteArray doc;
  for (int i = 0; i < 100000; ++i)
    doc += "https://large" + QByteArray::number(i) + ".example/ a page\n";
  const QString file = write("large.txt", doc);
  // Stored before the import starts, so the listing must hold it however much of the import is
  // visible by then.
  ASSERT_EQ(cli({"add", "https://before.example/", "--category", "Shared"}).status, 0);
  // The import has to run beside the listing, so it is started directly, with the folders that
  // call() gives to the other runs.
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
  // The time is measured but not limited: the test asks only for status 0 and the earlier location
  // in the output.
  const qint64 waited = clock.elapsed();
  const bool importRan = import.state() == QProcess::Running;
  import.waitForFinished(120000);
  std::printf("list answered after %lld ms, the import %s\n", waited,
              importRan ? "still running" : "already done");
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains("https://before.example/"));
  EXPECT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
  // The check comes after the import has ended, so it looks at the store with all the imported
  // records in it.
  EXPECT_EQ(cli({"check"}).status, 0);
}

}  // namespace
