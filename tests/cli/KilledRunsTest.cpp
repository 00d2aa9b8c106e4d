// Long runs of brenvolt-cli killed at points spread over a measured whole run: an import of
// 100,000 bookmarks, a favorites import, a category rename and delete, a validation of 500
// loopback links, an export and a report. After every kill `check` passes, every record is
// whole or absent, no location names a missing category, a rename or delete is there in full
// or not at all, and an export or report file is the old one or a whole new one.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <functional>

#include "fakes/CliRunner.h"
#include "fakes/LinkServer.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// The store as the command line lists it: each location's fields by its address, and the
// categories' names.
struct Listed {
  QMap<QString, QJsonObject> locations;
  QSet<QString> categories;  // lowered: names compare without regard to case
  QMap<QString, int> perCategory;
};

class KilledRunsTest : public ::testing::Test {
 protected:
  QString home() const { return dir.filePath(QStringLiteral("home")); }
  QString file(const QString& name) const { return dir.filePath(name); }
  CliCall call() const { return CliCall{home(), dir.filePath(QStringLiteral("config"))}; }
  CliRun cli(const QStringList& args) { return runCli(args, call()); }

  void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  Listed listed() {
    Listed l;
    const CliRun list = cli({"list", "--json"});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts)) {
      const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
      EXPECT_FALSE(o.isEmpty()) << "a listed line that is no record: " << line.toStdString();
      l.locations.insert(o.value("Location").toString(), o);
      ++l.perCategory[o.value("Category").toString()];
    }
    const CliRun categories = cli({"categories", "--json"});
    EXPECT_EQ(categories.status, 0) << categories.err.toStdString();
    for (const QString& line : categories.out.split(u'\n', Qt::SkipEmptyParts))
      l.categories
          << QJsonDocument::fromJson(line.toUtf8()).object().value("Category").toString().toLower();
    return l;
  }

  // Copies every file of one folder into another (emptied first).
  static void copyFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
      QFile::copy(f.absoluteFilePath(), QDir(to).filePath(f.fileName()));
  }

  // A store that holds one category, so that a run killed before it writes still leaves a
  // store to check.
  void makeStore() {
    QDir().mkpath(home());
    ASSERT_EQ(cli({"category", "add", "Existing"}).status, 0);
  }

  // Starts the run; kills it after `killAfterMs` (never when negative). Whether it was
  // killed, and how long it ran.
  // A run to its end must end with status 0 (validate: 3, some links failed).
  bool run(const QStringList& args, double killAfterMs, qint64* ranMs = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRENVOLT_HOME", home());
    env.insert("BRENVOLT_PASSPHRASE", kTestPassphrase);
    env.insert("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(BRENVOLT_CLI), args);
    EXPECT_TRUE(p.waitForStarted());
    if (killAfterMs >= 0 && !p.waitForFinished(int(killAfterMs))) p.kill();
    p.waitForFinished(120000);
    if (ranMs) *ranMs = clock.elapsed();
    const bool killed = p.exitStatus() == QProcess::CrashExit;
    if (!killed) {
      const int done = args.front() == QLatin1String("validate") ? 3 : 0;
      EXPECT_EQ(p.exitCode(), done) << p.readAllStandardError().toStdString();
    }
    return killed;
  }

  // The run to its end once, to measure it (`done` then sees the store it leaves), then
  // killed at `points` spread over that time, the store put back as it was before each
  // try; `after` sees the store each kill leaves, and whether the run was killed.
  void killAtSpreadPoints(const QStringList& args, const std::function<void(const Listed&)>& done,
                          const std::function<void(const Listed&, bool killed)>& after,
                          int points = 5) {
    const QString saved = file(QStringLiteral("saved"));
    copyFolder(home(), saved);
    qint64 fullMs = 0;
    ASSERT_FALSE(run(args, -1, &fullMs));
    done(listed());
    int killed = 0;
    // On a busy machine a run may go faster than the measured one, so that the kills come
    // after its end: the points are then tried again earlier, at half the times each round.
    for (int i = 0; i < points || (killed < 2 && i < 4 * points); ++i) {
      copyFolder(saved, home());
      const double at =
          double(fullMs) * (2 * (i % points) + 1) / (2 * points) / double(1 << (i / points));
      const bool k = run(args, at);
      killed += k;
      const CliRun check = cli({"check"});
      ASSERT_EQ(check.status, 0) << "killed after " << at << " of " << fullMs << " ms:\n"
                                 << check.out.toStdString() << check.err.toStdString();
      const Listed l = listed();
      for (const QJsonObject& o : l.locations)
        ASSERT_TRUE(l.categories.contains(o.value("Category").toString().toLower()))
            << "killed after " << at << " ms: a location under a missing category "
            << o.value("Category").toString().toStdString();
      after(l, k);
    }
    EXPECT_GE(killed, 2);  // what matters is that kills landed
  }

  // An import of `count` locations "https://siteN.example/" described "Site N" in "Folder
  // N/1000" (and with the comment "Note N" when `notes`), killed at spread points: each
  // location there is whole.
  void killImportOfSites(const QString& path, int count, bool notes) {
    makeStore();
    auto whole = [notes](const Listed& l) {
      for (const QJsonObject& o : l.locations) {
        const QString n = o.value("Location").toString().mid(12).section(u'.', 0, 0);
        ASSERT_EQ(o.value("Description").toString(), "Site " + n);
        if (notes) {
          ASSERT_EQ(o.value("Comments").toString(), "Note " + n);
        }
        ASSERT_EQ(o.value("Category").toString(),
                  QStringLiteral("Folder %1").arg(n.toInt() / 1000));
      }
    };
    killAtSpreadPoints(
        {"import", path},
        [&](const Listed& l) {
          EXPECT_EQ(l.locations.size(), count);
          whole(l);
        },
        [&](const Listed& l, bool) { whole(l); });
  }

  QTemporaryDir dir;
};

TEST_F(KilledRunsTest, AnImportOf100000BookmarksLeavesWholeRecordsOnly) {
  QByteArray doc = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
  for (int folder = 0; folder < 100; ++folder) {
    doc += "<DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n<DL><p>\n";
    for (int i = 0; i < 1000; ++i)
      doc += "<DT><A HREF=\"https://site" + QByteArray::number(folder * 1000 + i) +
             ".example/\">Site " + QByteArray::number(folder * 1000 + i) + "</A>\n";
    doc += "</DL><p>\n";
  }
  write(file("large.html"), doc + "</DL><p>\n");
  killImportOfSites(file("large.html"), 100000, false);
}

TEST_F(KilledRunsTest, AJsonLinesImportLeavesWholeRecordsOnly) {
  QByteArray doc;
  for (int c = 0; c < 30; ++c)
    doc += R"({"table":"Categories","Category":"Folder )" + QByteArray::number(c) +
           R"(","Description":"","Flag":0})" + "\n";
  for (int i = 0; i < 30000; ++i)
    doc += R"({"table":"BRENVOLT","Location":"https://site)" + QByteArray::number(i) +
           R"(.example/","Description":"Site )" + QByteArray::number(i) +
           R"(","Category":"Folder )" + QByteArray::number(i / 1000) + R"(","Comments":"Note )" +
           QByteArray::number(i) + R"("})" + "\n";
  write(file("all.jsonl"), doc);
  killImportOfSites(file("all.jsonl"), 30000, true);
}

TEST_F(KilledRunsTest, AFavoritesImportLeavesWholeRecordsOnly) {
  const QString favorites = file("Favorites");
  for (int folder = 0; folder < 20; ++folder)
    for (int i = 0; i < 150; ++i)
      write(QStringLiteral("%1/Folder %2/Site %3.url").arg(favorites).arg(folder).arg(i),
            QStringLiteral("[InternetShortcut]\r\nURL=https://f%1-%2.example/\r\n")
                .arg(folder)
                .arg(i)
                .toUtf8());
  makeStore();
  auto whole = [](const Listed& l) {
    for (const QJsonObject& o : l.locations) {
      const QStringList n = o.value("Location").toString().mid(9).section(u'.', 0, 0).split('-');
      ASSERT_EQ(n.size(), 2) << o.value("Location").toString().toStdString();
      ASSERT_EQ(o.value("Category").toString(), "Folder " + n[0]);
      ASSERT_EQ(o.value("Description").toString(), "Site " + n[1]);
    }
  };
  killAtSpreadPoints(
      {"import", "--favorites", favorites},
      [&](const Listed& l) {
        EXPECT_EQ(l.locations.size(), 3000);
        whole(l);
      },
      [&](const Listed& l, bool) { whole(l); });
}

// A store with 30,000 locations under "Old" and 100 under "Other", from one import.
class KilledCascadeTest : public KilledRunsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    QByteArray csv;
    for (int i = 0; i < 30100; ++i)
      csv += "\"" + QByteArray(i < 30000 ? "Old" : "Other") + "\",\"https://c" +
             QByteArray::number(i) + ".example/\",\"Location " + QByteArray::number(i) + "\"\n";
    write(file("cascade.csv"), csv);
    makeStore();
    ASSERT_EQ(cli({"import", file("cascade.csv"), "--type", "csv"}).status, 0);
  }
};

TEST_P(KilledCascadeTest, ARenameOrDeleteIsThereInFullOrNotAtAll) {
  const bool rename = GetParam();
  const Listed before = listed();
  ASSERT_EQ(before.perCategory.value("Old"), 30000);
  Listed done;
  const QStringList args = rename ? QStringList{"category", "rename", "Old", "Renamed"}
                                  : QStringList{"category", "delete", "Old"};
  int changed = 0;
  killAtSpreadPoints(
      args, [&](const Listed& l) { done = l; },
      [&](const Listed& l, bool) {
        ASSERT_TRUE((l.perCategory == before.perCategory && l.categories == before.categories) ||
                    (l.perCategory == done.perCategory && l.categories == done.categories))
            << l.perCategory.value("Old") << " under Old, " << l.perCategory.value("Renamed")
            << " renamed";
        changed += l.perCategory == done.perCategory;
      });
  EXPECT_TRUE(rename ? done.perCategory.value("Renamed") == 30000
                     : !done.perCategory.contains("Old"));
  EXPECT_FALSE(done.categories.contains("old"));
  EXPECT_LT(changed, 5);
}

INSTANTIATE_TEST_SUITE_P(RenameAndDelete, KilledCascadeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Rename" : "Delete"; });

TEST_F(KilledRunsTest, AValidationOf500LinksLeavesEachResultWholeOrUntouched) {
  LinkServer server;
  server.holdMs = 5;
  QByteArray csv;
  for (int i = 0; i < 500; ++i)
    csv += "\"Links\",\"" +
           server.url(i % 5 ? QStringLiteral("/hold") : QStringLiteral("/404")).toUtf8() +
           "?n=" + QByteArray::number(i) + "\",\"Link " + QByteArray::number(i) + "\"\n";
  write(file("links.csv"), csv);
  makeStore();
  ASSERT_EQ(cli({"import", file("links.csv"), "--type", "csv"}).status, 0);
  const Listed before = listed();
  ASSERT_EQ(before.locations.size(), 500);
  auto whole = [&](const Listed& l) {
    ASSERT_EQ(l.locations.size(), 500);
    for (auto it = l.locations.begin(); it != l.locations.end(); ++it) {
      QJsonObject o = it.value();
      const int validated = o.value("Validated").toInt();
      ASSERT_TRUE(validated >= 0 && validated <= 2) << validated;
      // The result and its date are written together.
      ASSERT_EQ(validated == 0, o.value("LastValidated").toInt() == 0) << it.key().toStdString();
      // Nothing else of the record changes (Custom2 gets a failed link's answer).
      QJsonObject was = before.locations.value(it.key());
      for (const char* field : {"Validated", "LastValidated", "MovedTo", "Custom2"}) {
        o.remove(field);
        was.remove(field);
      }
      ASSERT_EQ(QJsonDocument(o).toJson().toStdString(), QJsonDocument(was).toJson().toStdString());
    }
  };
  killAtSpreadPoints(
      {"validate", "--timeout", "5"},
      [&](const Listed& l) {
        whole(l);
        EXPECT_EQ(std::count_if(l.locations.begin(), l.locations.end(),
                                [](const QJsonObject& o) { return o.value("Validated") == 2; }),
                  100);
        EXPECT_EQ(std::count_if(l.locations.begin(), l.locations.end(),
                                [](const QJsonObject& o) { return o.value("Validated") == 1; }),
                  400);
      },
      [&](const Listed& l, bool) { whole(l); });
}

// A file written by a run is the one there before or a whole new one, never a piece.
class KilledFileTest : public KilledRunsTest {
 protected:
  void SetUp() override {
    QByteArray doc;
    for (int i = 0; i < 10000; ++i)
      doc += "https://e" + QByteArray::number(i) + ".example/ Page " + QByteArray::number(i) + "\n";
    write(file("pages.txt"), doc);
    makeStore();
    ASSERT_EQ(cli({"import", file("pages.txt"), "--type", "text", "--category", "Existing"}).status,
              0);
  }
  // `isWhole` is given the file and the one the run to its end wrote.
  void oldOrWhole(const QStringList& args, const QString& out,
                  const std::function<bool(const QByteArray&, const QByteArray&)>& isWhole) {
    const QByteArray old = "the file as it was before the run\n";
    write(out, old);
    QByteArray whole;
    killAtSpreadPoints(
        args,
        [&](const Listed&) {
          whole = read(out);
          EXPECT_TRUE(isWhole(whole, whole)) << whole.right(200).toStdString();
          write(out, old);
        },
        [&](const Listed&, bool) {
          const QByteArray now = read(out);
          EXPECT_TRUE(now == old || isWhole(now, whole)) << now.size() << " bytes";
          write(out, old);
        });
  }
};

TEST_F(KilledFileTest, AnExportFileIsTheOldOneOrTheWholeNewOne) {
  oldOrWhole({"export", file("out.csv"), "--type", "csv"}, file("out.csv"),
             [](const QByteArray& bytes, const QByteArray& whole) {
               return bytes == whole && bytes.count("https://e") == 10000;
             });
}

TEST_F(KilledFileTest, AReportFileIsTheOldOneOrAWholeNewOne) {
  oldOrWhole({"print", file("out.pdf"), "--report", "location"}, file("out.pdf"),
             [](const QByteArray& bytes, const QByteArray&) {
               return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
             });
}

TEST_F(KilledFileTest, ABackupFileIsTheOldOneOrAWholeNewOne) {
  // A whole archive ends with its two empty blocks; the same data gives the same size.
  oldOrWhole({"backup", file("out.tar")}, file("out.tar"),
             [](const QByteArray& bytes, const QByteArray& whole) {
               return bytes.size() == whole.size() && bytes.endsWith(QByteArray(1024, '\0'));
             });
}

}  // namespace
