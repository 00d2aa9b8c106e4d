// The program's own backup file: a copy taken while an import writes opens and is of one moment;
// a restore puts the backup's data and INI files in place, keeps the user's other files, and
// refuses a file that is not a backup of the program (or names a place outside its folders)
// without touching anything; a restore killed at any point before its end leaves the old data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "backup/BackupArchive.h"
#include "backup/BackupJobs.h"
#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "transfer/ImportJob.h"

using namespace bv;
using namespace bv::test;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(content);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

class BackupRestoreTest : public StoreFixture {
 protected:
  BackupRestoreTest() {
    dataFolder = QDir(root.path()).filePath(QStringLiteral("data"));
    configFolder = QDir(root.path()).filePath(QStringLiteral("config"));
    QDir().mkpath(dataFolder);
    QDir().mkpath(configFolder);
    storage = std::make_unique<Storage>(StorageOptions{dataFolder, kTestPassphrase, 5000});
  }

  JobResult backUp(const QString& file, Storage& from) {
    BackupJob job(file, configFolder);
    job.attach(&from, &messages);
    NoProgress progress;
    const std::atomic_bool cancelled{false};
    return job.run(progress, cancelled);
  }
  JobResult restore(const QString& file, const QString& to, JobProgress* watcher = nullptr) {
    RestoreJob job(file, to, configFolder, kTestPassphrase);
    job.attach(nullptr, &messages);
    NoProgress quiet;
    const std::atomic_bool cancelled{false};
    return job.run(watcher ? *watcher : quiet, cancelled);
  }

  // The locations of a data folder, "address|category", through a connection of its own.
  QStringList locationsIn(const QString& folder) {
    Storage s(StorageOptions{folder, kTestPassphrase, 5000});
    LocationsFile f(s, messages);
    EXPECT_EQ(f.open(), kOpened);
    QStringList out;
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")}))
      out << r.Location + QLatin1Char('|') + r.Category;
    return out;
  }
  void fill(const QStringList& urls) {
    addCategory(QStringLiteral("News"));
    for (const QString& u : urls) ASSERT_TRUE(addLocation(u, QStringLiteral("News")));
  }
  QString backupPath(const QString& name = QStringLiteral("backup.tar")) const {
    return QDir(root.path()).filePath(name);
  }

  QTemporaryDir root;
  QString dataFolder, configFolder;
};

TEST_F(BackupRestoreTest, RestorePutsBackTheDataAndIniFilesAndKeepsTheUsersOwnFiles) {
  fill({QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")});
  writeFile(QDir(configFolder).filePath(QStringLiteral("BRENVOLT.INI")), "[Export]\nType=ASCII\n");
  writeFile(QDir(dataFolder).filePath(QStringLiteral("POSITION.INI")), "[Main]\nX=1\n");
  const JobResult made = backUp(backupPath(), *storage);
  ASSERT_TRUE(made.ok()) << made.text.toStdString();
  EXPECT_EQ(QFile::permissions(backupPath()) & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
  // The two table files there are, and the two INI files.
  EXPECT_EQ(made.text.toStdString(),
            (backupPath() + QStringLiteral(" written: 4 files.")).toStdString());

  // Changes after the backup: a location gone, another added, the INI files changed.
  LocationsFile f(*storage, messages);
  f.open();
  ASSERT_TRUE(f.remove(*f.readAll(KeyRange{QStringLiteral("K_Location")}).begin()));
  ASSERT_TRUE(addLocation(QStringLiteral("https://c.example/"), QStringLiteral("News")));
  f.close();
  writeFile(QDir(configFolder).filePath(QStringLiteral("BRENVOLT.INI")), "[Export]\nType=HTML\n");
  writeFile(QDir(dataFolder).filePath(QStringLiteral("notes.txt")), "mine");
  storage.reset();

  const JobResult r = restore(backupPath(), dataFolder);
  ASSERT_TRUE(r.ok()) << r.text.toStdString();
  EXPECT_EQ(locationsIn(dataFolder), (QStringList{QStringLiteral("https://a.example/|News"),
                                                  QStringLiteral("https://b.example/|News")}));
  EXPECT_EQ(readFile(QDir(configFolder).filePath(QStringLiteral("BRENVOLT.INI"))),
            "[Export]\nType=ASCII\n");
  EXPECT_EQ(readFile(QDir(dataFolder).filePath(QStringLiteral("POSITION.INI"))), "[Main]\nX=1\n");
  EXPECT_EQ(readFile(QDir(dataFolder).filePath(QStringLiteral("notes.txt"))), "mine");
  // Nothing is left beside the data folder: the old one is gone.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("backup.tar"), QStringLiteral("config"),
                         QStringLiteral("data")}));
}

// The import adds its locations in one transaction; the copy taken meanwhile holds all of them
// or none, and each location's category.
TEST_F(BackupRestoreTest, ACopyTakenDuringAnImportOpensAndIsOfOneMoment) {
  fill({QStringLiteral("https://before.example/")});
  QByteArray html =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Imported</H3>\n<DL><p>\n";
  const int links = 30000;
  for (int i = 0; i < links; ++i)
    html += "<DT><A HREF=\"https://site" + QByteArray::number(i) + ".example/\">Site</A>\n";
  html += "</DL><p>\n</DL><p>\n";
  const QString document = QDir(root.path()).filePath(QStringLiteral("bookmarks.htm"));
  writeFile(document, html);

  std::atomic_bool started{false};
  std::atomic_bool importDone{false};
  std::thread importer([&] {
    Storage s(StorageOptions{dataFolder, kTestPassphrase, 10000});
    ScriptedMessages quiet;
    ImportJob job(ImportChoices{document, DocumentType::Html, CategoryMethod::BestGuess, {}});
    job.attach(&s, &quiet);
    struct Watch final : JobProgress {
      std::atomic_bool& started;
      explicit Watch(std::atomic_bool& s) : started(s) {}
      void setText(const QString&) override {}
      void setProgress(qint64 done, qint64) override {
        if (done > 0) started = true;
      }
    } watch(started);
    const std::atomic_bool never{false};
    EXPECT_TRUE(job.run(watch, never).ok());
    importDone = true;
  });
  while (!started) std::this_thread::yield();
  Storage reader(StorageOptions{dataFolder, kTestPassphrase, 10000});
  const JobResult made = backUp(backupPath(), reader);
  const bool whileImporting = !importDone;
  importer.join();
  ASSERT_TRUE(made.ok()) << made.text.toStdString();
  EXPECT_TRUE(whileImporting) << "the import ended before the copy was taken";

  const QString copy = QDir(root.path()).filePath(QStringLiteral("copy"));
  ASSERT_TRUE(restore(backupPath(), copy).ok());
  const QStringList copied = locationsIn(copy);
  EXPECT_TRUE(copied.size() == 1 || copied.size() == links + 1) << copied.size();
  Storage s(StorageOptions{copy, kTestPassphrase, 5000});
  CategoriesFile categories(s, messages);
  ASSERT_EQ(categories.open(), kOpened);
  for (const QString& row : copied) {
    CategoryRecord probe;
    probe.Category = row.section(QLatin1Char('|'), 1);
    ASSERT_TRUE(categories.fetch(QStringLiteral("K_Category"), probe)) << row.toStdString();
  }
}

// A member named for a place outside the folders, a name that is none of the program's files,
// a file that is no backup, a cut one, one made under another passphrase: refused, and nothing
// of the data, the INI files or the folder around them changes.
TEST_F(BackupRestoreTest, AFileThatIsNoSoundBackupChangesNothing) {
  fill({QStringLiteral("https://kept.example/")});
  writeFile(QDir(configFolder).filePath(QStringLiteral("WIN.INI")), "[Settings]\nA=1\n");
  ASSERT_TRUE(backUp(backupPath(), *storage).ok());
  const QByteArray good = readFile(backupPath());
  {
    Storage other(StorageOptions{QDir(root.path()).filePath(QStringLiteral("other")),
                                 QStringLiteral("another passphrase of the owner......"), 5000});
    LocationsFile f(other, messages);
    ASSERT_EQ(f.open(), kOpened);
    ASSERT_EQ(f.records(), 0);
    ASSERT_TRUE(backUp(backupPath(QStringLiteral("other.tar")), other).ok());
  }
  auto archive = [&](const QString& name, const std::vector<std::pair<QString, QByteArray>>& m) {
    BackupArchiveWriter w(backupPath(name));
    EXPECT_TRUE(w.open());
    for (const auto& [member, data] : m) EXPECT_TRUE(w.addData(member, data));
    EXPECT_TRUE(w.commit());
    return backupPath(name);
  };
  const QByteArray mark = kBackupMarkText;
  const struct {
    const char* what;
    QString file;
  } cases[] = {
      {"climbs out", archive(QStringLiteral("up.tar"),
                             {{kBackupMarkName, mark}, {QStringLiteral("data/../../evil"), "x"}})},
      {"absolute",
       archive(QStringLiteral("abs.tar"),
               {{kBackupMarkName, mark}, {root.path() + QStringLiteral("/evil"), "x"}})},
      {"unknown name", archive(QStringLiteral("name.tar"),
                               {{kBackupMarkName, mark}, {QStringLiteral("data/x.so"), "x"}})},
      {"config to data",
       archive(QStringLiteral("swap.tar"),
               {{kBackupMarkName, mark}, {QStringLiteral("config/URL_C.db"), "x"}})},
      {"no mark", archive(QStringLiteral("nomark.tar"), {{QStringLiteral("data/URL_C.db"), "x"}})},
      {"twice", archive(QStringLiteral("twice.tar"), {{kBackupMarkName, mark},
                                                      {QStringLiteral("config/WIN.INI"), "a"},
                                                      {QStringLiteral("config/WIN.INI"), "b"}})},
      {"damaged table", archive(QStringLiteral("bad.tar"),
                                {{kBackupMarkName, mark},
                                 {QStringLiteral("data/URL_C.db"), QByteArray(4096, 'z')}})},
      {"cut short",
       [&] {
         writeFile(backupPath(QStringLiteral("cut.tar")), good.left(good.size() / 2));
         return backupPath(QStringLiteral("cut.tar"));
       }()},
      {"not a tar",
       [&] {
         writeFile(backupPath(QStringLiteral("text.tar")), QByteArray(2000, 'a'));
         return backupPath(QStringLiteral("text.tar"));
       }()},
      {"other passphrase", backupPath(QStringLiteral("other.tar"))},
      {"missing", backupPath(QStringLiteral("missing.tar"))},
  };
  storage.reset();
  const QStringList around =
      QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const QStringList dataFiles =
      QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.expect(QStringLiteral("Backup and Restore"));
    EXPECT_FALSE(restore(c.file, dataFolder).ok());
    EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral("The data is as it was.")))
        << messages.lastText().toStdString();
    EXPECT_EQ(locationsIn(dataFolder), QStringList{QStringLiteral("https://kept.example/|News")});
    EXPECT_EQ(readFile(QDir(configFolder).filePath(QStringLiteral("WIN.INI"))),
              "[Settings]\nA=1\n");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              around);
    EXPECT_EQ(QDir(configFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("WIN.INI")});
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("evil"))));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/evil")));
}

// A restore killed at each of its steps before the data changes place: the old data stays,
// whole; the next restore then goes through.
TEST_F(BackupRestoreTest, ARestoreKilledBeforeItsEndLeavesTheOldData) {
  fill({QStringLiteral("https://backed-up.example/")});
  ASSERT_TRUE(backUp(backupPath(), *storage).ok());
  ASSERT_TRUE(addLocation(QStringLiteral("https://later.example/"), QStringLiteral("News")));
  storage.reset();
  const QStringList old = locationsIn(dataFolder);
  ASSERT_EQ(old.size(), 2);

  // The child ends itself (no cleaning up) at its n-th report of progress short of the end.
  struct Killer final : JobProgress {
    int at;
    int seen = 0;
    explicit Killer(int n) : at(n) {}
    void setText(const QString&) override {}
    void setProgress(qint64 done, qint64 total) override {
      if (done < total && ++seen == at) _exit(9);
    }
  };
  int killedAt = 0;
  for (int n = 1; n < 40; ++n) {
    const pid_t child = fork();
    if (child == 0) {
      Killer killer(n);
      const bool ok = restore(backupPath(), dataFolder, &killer).ok();
      _exit(ok ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) != 9) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      break;
    }
    killedAt = n;
    SCOPED_TRACE(n);
    ASSERT_EQ(locationsIn(dataFolder), old);
  }
  EXPECT_GE(killedAt, 5);  // the mark, the table files, the check, the files carried over
  EXPECT_EQ(locationsIn(dataFolder),
            QStringList{QStringLiteral("https://backed-up.example/|News")});
  // What the killed ones left beside the data folder went with the restore that went through.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("backup.tar"), QStringLiteral("config"),
                         QStringLiteral("data")}));
}

}  // namespace
