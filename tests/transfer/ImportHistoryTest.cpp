// The files imported before, and the copy of the previous version's table.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "fakes/NoProgress.h"
#include "fakes/StoreFixture.h"
#include "transfer/ImportHistory.h"
#include "transfer/ImportMessages.h"
#include "transfer/PreviousVersionImportJob.h"

using namespace bv;
using namespace bv::test;

namespace {

class ImportHistoryTest : public StoreFixture {
 protected:
  // Inserts a record directly, without addToFileHistory, so that a test can set up any mix of
  // types and dates first.
  void add(const QString& type, const QString& name, int date, int time) {
    HistoryFile f(*storage, messages);
    f.open();
    HistoryRecord r{type, name, date, time};
    ASSERT_TRUE(f.insert(r));
  }
};

TEST_F(ImportHistoryTest, WithElevenRecordsTheOldestImportGoesBeforeTheNewOneIsAdded) {
  // Eight files, the oldest import and two exports make eleven records. The export of date 50000
  // is older than the import of 60000, so a trim that went by date alone would take the wrong one.
  for (int i = 0; i < 8; ++i)
    add(kImportHistoryType, QStringLiteral("file%1").arg(i), 70000 + i, 100);
  add(kImportHistoryType, QStringLiteral("oldest"), 60000, 5);
  add(QStringLiteral("Export"), QStringLiteral("older export"), 50000, 1);
  add(QStringLiteral("Export"), QStringLiteral("export"), 80000, 1);
  HistoryFile history(*storage, messages);
  history.open();
  addToFileHistory(history, kImportHistoryType, QStringLiteral("newest"), 90000, 7);
  // Eight files and the new one make nine names; with the two exports, which are not listed, that
  // is the eleven records counted below. So one import went and both exports stayed.
  const QStringList names = previouslyImported(history);
  EXPECT_EQ(names.front(), QStringLiteral("newest"));
  EXPECT_FALSE(names.contains(QStringLiteral("oldest")));
  EXPECT_EQ(names.size(), 9);
  EXPECT_EQ(history.records(), 11);
  // Up to ten records nothing goes.
  addToFileHistory(history, kImportHistoryType, QStringLiteral("newer still"), 90001, 7);
  // Eleven records were there again before this call, so one more had to go for the count to stay
  // at eleven.
  EXPECT_EQ(history.records(), 11);
}

TEST_F(ImportHistoryTest, FewRecordsAreKeptAndTheIniKeysFallBackToTheValuesHeld) {
  HistoryFile history(*storage, messages);
  history.open();
  addToFileHistory(history, kImportHistoryType, QStringLiteral("a.htm"), 80000, 1);
  addToFileHistory(history, kImportHistoryType, QStringLiteral("b.htm"), 80000, 2);
  addToFileHistory(history, kImportHistoryType, QStringLiteral("a.htm"), 80001, 1);
  // a.htm was added twice but is listed once, and first, because its later date 80001 counts.
  EXPECT_EQ(previouslyImported(history),
            (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));

  auto ini = openIniFile(path(QStringLiteral("BRENVOLT.INI")));
  ImportDialogValues v;
  v.fileName = QStringLiteral("held.htm");
  readImportValues(*ini, v);
  // Nothing has been written to the file yet, so the name held by the caller must survive the
  // read.
  EXPECT_EQ(v.fileName, QStringLiteral("held.htm"));
  EXPECT_EQ(v.type, QStringLiteral("HTML Document"));
  EXPECT_EQ(v.method, QStringLiteral("Make Best Guess"));
  writeImportValues(*ini, {QStringLiteral("x.csv"), QStringLiteral("Comma-delimited file"),
                           QStringLiteral("Selected Category"), QStringLiteral("News")});
  ImportDialogValues read;
  readImportValues(*ini, read);
  EXPECT_EQ(read.method, QStringLiteral("Selected Category"));
  // Looks the method up by its key, so a changed key name shows here even if reading and writing
  // still agree with each other.
  EXPECT_EQ(ini->value(QStringLiteral("Import"), QStringLiteral("Categories")),
            QStringLiteral("Selected Category"));
}

class PreviousVersionTest : public StoreFixture {
 protected:
  // An old table file with the given locations.
  QString oldFile(const std::vector<ImportLocationRecord>& records,
                  const QString& name = QStringLiteral("old/URL_L.TPS")) {
    QDir().mkpath(QFileInfo(path(name)).path());
    // A second store, bound to the named file, writes the table. Both it and the handle are gone
    // when this returns, so the table is no longer open here when the copy job reads it. With no
    // records an empty table is still made, which the test with two files relies on.
    Storage old(StorageOptions{folder.path(), kTestPassphrase, 300});
    old.setNamedFile(path(name));
    ImportLocationsFile f(old, messages);
    EXPECT_EQ(f.open(), kOpened);
    for (auto r : records) EXPECT_TRUE(f.insert(r));
    return path(name);
  }
  int copy(const QString& file) {
    PreviousVersionImportJob job(file);
    job.attach(storage.get(), &messages);
    NoProgress progress;
    const std::atomic_bool never{false};
    job.run(progress, never);
    job.attach(nullptr, nullptr);
    return job.added();
  }
};

TEST_F(PreviousVersionTest, CopiesLocationsOnlyAndRefusesEachDuplicateWithItsMessage) {
  ASSERT_TRUE(addCategory(QStringLiteral("Old")));
  const QString description(100, QLatin1Char('d'));
  // The first record can be copied; the second names a category the store does not have. The
  // description has 100 characters so that a shorter cut would show.
  const QString file =
      oldFile({{QStringLiteral("http://one.example/"), description, QStringLiteral("Old"), 7,
                QStringLiteral("http"), QStringLiteral("old site info")},
               {QStringLiteral("http://two.example/"),
                QStringLiteral("Two"),
                QStringLiteral("Missing"),
                1,
                QStringLiteral("kw"),
                {}}});
  messages.expect(QStringLiteral("Field contents error"));
  EXPECT_EQ(copy(file), 1);
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Field contents error")});
  LocationsFile f(*storage, messages);
  f.open();
  auto all = f.readAll(KeyRange{QStringLiteral("K_Location")});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Description, description);
  EXPECT_EQ(all[0].Rating, 7);
  EXPECT_EQ(all[0].Keyword, QStringLiteral("http"));
  // Site info is left behind although the old record has some.
  EXPECT_EQ(all[0].SiteInfo, QString());
  messages.shown.clear();
  messages.expect(QStringLiteral("Duplicate Key Error"));
  messages.expect(QStringLiteral("Field contents error"));
  // The first location is now present and is refused as a duplicate, while the second still lacks
  // its category. Two messages in record order show that the first refusal does not stop the run.
  EXPECT_EQ(copy(file), 0);
  EXPECT_EQ(messages.titles(), (QStringList{QStringLiteral("Duplicate Key Error"),
                                            QStringLiteral("Field contents error")}));
}

TEST_F(PreviousVersionTest, OnlyAUrlLFileIsAcceptedAndAForeignFileCopiesNothing) {
  EXPECT_TRUE(isPreviousVersionFileName(QStringLiteral("/home/me/old/url_l.tps")));
  EXPECT_FALSE(isPreviousVersionFileName(QStringLiteral("/home/me/old/URL_M.TPS")));
  QFile junk(path(QStringLiteral("URL_L.TPS")));
  junk.open(QIODevice::WriteOnly);
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  messages.expect(QStringLiteral("File Access Error"));
  EXPECT_EQ(copy(path(QStringLiteral("URL_L.TPS"))), 0);
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
  messages.shown.clear();
  messages.expect(QStringLiteral("File Access Error"));
  EXPECT_EQ(copy(path(QStringLiteral("absent/URL_L.TPS"))), 0);
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
  // A failed copy must not leave a new table behind at the path asked for.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("absent/URL_L.TPS"))));
  // A FIFO of that name is refused before it is opened (it would be waited on for ever).
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pipe"))));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe/URL_L.TPS"))).constData(), 0600),
            0);
  messages.shown.clear();
  messages.expect(QStringLiteral("File Access Error"));
  EXPECT_EQ(copy(path(QStringLiteral("pipe/URL_L.TPS"))), 0);
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
}

// The name is found in its folder whatever its letter case; a name that two
// files match in different cases is refused, naming both.
TEST_F(PreviousVersionTest, TheFileIsFoundInAnyLetterCaseButNotAmongTwo) {
  messages.expect(QStringLiteral("File Access Error"));
  ASSERT_TRUE(addCategory(QStringLiteral("Old")));
  oldFile({{QStringLiteral("http://one.example/"),
            QStringLiteral("One"),
            QStringLiteral("Old"),
            1,
            QStringLiteral("http"),
            {}}});
  // The folder was made as "old" and the file as "URL_L.TPS", so the letter case of the folder's
  // name is ignored too. This copy shows no message; the one expected above belongs to the pair
  // below.
  EXPECT_EQ(copy(path(QStringLiteral("OLD/url_l.tps"))), 1);

  const QString upper = oldFile({}, QStringLiteral("twice/URL_L.TPS"));
  const QString lower = oldFile({}, QStringLiteral("twice/url_l.tps"));
  // An exact match does not win: URL_L.TPS is asked for and exists, yet url_l.tps beside it leaves
  // the choice open. The test needs a file system that tells the two names apart.
  EXPECT_EQ(copy(path(QStringLiteral("twice/URL_L.TPS"))), 0);
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("File Access Error")});
  EXPECT_TRUE(messages.lastText().contains(upper) && messages.lastText().contains(lower))
      << messages.lastText().toStdString();
}

}  // namespace
