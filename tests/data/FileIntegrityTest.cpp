/*
 * Ends, damages or empties the store's files between runs and checks what the next open makes of
 * them, then checks the permissions of files and folders. Resetting storage closes the files and
 * makeStorage begins the next run, but the behaviour under test happens in the open() of a
 * LocationsFile or CategoriesFile. A mark for URLDATA.db links the runs: a clean close leaves
 * none, an ended program leaves its own, and an open whose check passes clears it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "data/FileIntegrity.h"
#include "fakes/DamagedFiles.h"
#include "fakes/StoreFixture.h"
#include "platform/IniFile.h"

using namespace bv;
using namespace bv::test;

namespace {

class FileIntegrityTest : public StoreFixture {
 protected:
  StorageOptions options() const { return {folder.path(), kTestPassphrase, 300}; }
  QString dataFile() const { return path(QStringLiteral("URLDATA.db")); }
  QStringList marks() const { return openMarks(folder.path(), QStringLiteral("URLDATA.db")); }
};

TEST_F(FileIntegrityTest, AnEndedProgramsMarkIsToldFromALiveOnesAndASoundFileForgetsIt) {
  fillLocations(*storage, messages, 50);
  storage.reset();
  EXPECT_TRUE(marks().isEmpty()) << "a clean close leaves no mark";

  // A live program and an ended one both show one mark, so counting can't tell them apart;
  // closedUncleanly has to see whether the mark's program still runs.
  OtherProgram other(options(), messages, false);
  EXPECT_EQ(marks().size(), 1);
  EXPECT_FALSE(closedUncleanly(dataFile())) << "the other program still has the file open";
  other.end();
  EXPECT_TRUE(closedUncleanly(dataFile()));

  storage = makeStorage();
  LocationsFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  EXPECT_EQ(f.readAll({QStringLiteral("K_Location")}).size(), 50u);
  EXPECT_FALSE(closedUncleanly(dataFile())) << "the check passed, so the old mark is gone";
  EXPECT_EQ(marks().size(), 1) << "only this program's own";
  f.close();
  storage.reset();
  EXPECT_TRUE(marks().isEmpty());
}

TEST_F(FileIntegrityTest, AfterAnUncleanCloseADamagedFileIsNamedAndCheckedAgainNextTime) {
  fillLocations(*storage, messages, 1500);
  storage.reset();
  OtherProgram crashed(options(), messages, true);
  damageMiddle(dataFile());

  // The second pass proves that a failed check keeps the mark: were it cleared, the next open
  // would take the file for cleanly closed.
  for (int open = 0; open < 2; ++open) {
    storage = makeStorage();
    LocationsFile f(*storage, messages);
    messages.expect(QStringLiteral("File Access Error"));
    EXPECT_THROW(f.open(), ProgramHalted);
    EXPECT_EQ(messages.lastTitle(), QStringLiteral("File Access Error"));
    EXPECT_TRUE(messages.lastText().contains(QLatin1String("(URLDATA.db)")));
    EXPECT_TRUE(messages.lastText().contains(QLatin1String("the file is damaged")))
        << messages.lastText().toStdString();
    EXPECT_TRUE(closedUncleanly(dataFile()));
  }
}

TEST_F(FileIntegrityTest, AnEmptyCategoryFileGetsTheCategoriesOfItsLocationsBack) {
  ASSERT_TRUE(addCategory(QStringLiteral("News"), QStringLiteral("daily")));
  ASSERT_TRUE(addCategory(QStringLiteral("Sport")));
  // News, NEWS and Sport are three spellings but two categories, as case doesn't count; with the
  // Sport location below, that gives the message its 4 and 2.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(addLocation(QStringLiteral("http://n%1.example").arg(i),
                            i == 2 ? QStringLiteral("NEWS") : QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://s.example"), QStringLiteral("Sport")));
  storage.reset();
  QFile categoriesFile(path(QStringLiteral("URL_C.db")));
  ASSERT_TRUE(categoriesFile.resize(0));

  messages.expect(QStringLiteral("Categories Restored"));  // on the first open only
  for (int open = 0; open < 2; ++open) {
    storage = makeStorage();
    LocationsFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
  }
  ASSERT_EQ(messages.shown.size(), 1u) << "reported once";
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Categories Restored"));
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("4 locations were filed under 2 categories missing from the URL_C.db "
                           "file. They were made again."));
  CategoriesFile categories(*storage, messages);
  categories.open();
  QStringList names;
  for (const auto& c : categories.readAll({QStringLiteral("K_Category")})) names << c.Category;
  ASSERT_EQ(names.size(), 2);
  // Either spelling may come back for News, but Sport was filed in one spelling and must match
  // exactly.
  EXPECT_TRUE(equalsCaseBlind(names[0], QStringLiteral("News")));
  EXPECT_EQ(names[1], QStringLiteral("Sport"));
}

mode_t modeOf(const QString& path) {
  // Zeroed first, so a failed stat gives mode 0 and fails the comparison instead of passing on
  // chance bits.
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 0777;
}

TEST_F(FileIntegrityTest, FoldersAndFilesAreTheOwnersAloneUnderAUsualUmask) {
  // Under 022 a file asked for as 0666 comes out as 0644, so finding 0600 shows that the store
  // narrows the rights itself. The umask belongs to the whole process, hence the old one is kept.
  const mode_t was = ::umask(022);
  const QString data = path(QStringLiteral("share/brenvolt"));
  {
    Storage s(StorageOptions{data, kTestPassphrase, 300});
    LocationsFile f(s, messages);
    ASSERT_EQ(f.open(), kOpened);
    CategoryRecord c;
    c.Category = QStringLiteral("News");
    ASSERT_TRUE(CategoriesFile(s, messages).insert(c));
    // Looked at while the store is open, since SQLite removes a -wal file at the last clean close;
    // in rollback mode there is none, hence the test for existence.
    for (const char* name : {"URLDATA.db", "URL_C.db", "URLDATA.db-wal", "URL_C.db-wal"}) {
      if (QFile::exists(data + QLatin1Char('/') + QLatin1String(name))) {
        EXPECT_EQ(modeOf(data + QLatin1Char('/') + QLatin1String(name)), 0600u) << name;
      }
    }
  }
  EXPECT_EQ(modeOf(path(QStringLiteral("share"))), 0700u);
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(modeOf(data + QStringLiteral("/URLDATA.db")), 0600u);
  EXPECT_EQ(modeOf(data + QStringLiteral("/URL_C.db")), 0600u);

  // A file an older version left readable by all is made private at its next open.
  ::chmod(QFile::encodeName(data + QStringLiteral("/URL_C.db")).constData(), 0644);
  {
    Storage s(StorageOptions{data, kTestPassphrase, 300});
    ASSERT_EQ(CategoriesFile(s, messages).open(), kOpened);
  }
  EXPECT_EQ(modeOf(data + QStringLiteral("/URL_C.db")), 0600u);

  const QString ini = path(QStringLiteral("config/brenvolt/BRENVOLT.INI"));
  // The first pass creates the file, the second saves over one that exists; the value changes from
  // 0 to 1 so that there is something new to save.
  for (int save = 0; save < 2; ++save) {
    auto file = openIniFile(ini);
    file->setValue(QStringLiteral("Settings"), QStringLiteral("Save"), QString::number(save));
    ASSERT_TRUE(file->save());
    EXPECT_EQ(modeOf(ini), 0600u);
    ::chmod(QFile::encodeName(ini).constData(), 0644);  // the second save tightens it
  }
  EXPECT_EQ(modeOf(path(QStringLiteral("config/brenvolt"))), 0700u);
  ::umask(was);
}

}  // namespace
