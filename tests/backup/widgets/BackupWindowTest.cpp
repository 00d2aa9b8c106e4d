// The program's own backup window: "Back Up" writes the file and says so; "Restore" asks first,
// and after a restore the program writes none of its INI copies and is ended.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backup/widgets/BackupWindow.h"
#include "data/FileManager.h"
#include "fakes/SessionFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Drives the backup window against a real data folder: back up, add a location, refuse the
// restore, accept it, then try to write the INI files. The backup lies in a folder of its own,
// outside the data being replaced. Locations are added through the program's storage but read back
// through a separate one, so the checks see what the folder holds.
class BackupWindowTest : public SessionFixture {
 protected:
  QStringList locations() {
    Storage s(StorageOptions{folder.path(), kTestPassphrase, 2000});
    LocationsFile f(s, messages);
    EXPECT_EQ(f.open(), kOpened);
    QStringList out;
    for (const auto& r : f.readAll(KeyRange{QStringLiteral("K_Location")})) out << r.Location;
    return out;
  }
  void add(const QString& url) {
    LocationsFile f(program->storage(), messages);
    ASSERT_EQ(f.open(), kOpened);
    LocationRecord r;
    r.Location = url;
    r.Category = QStringLiteral("News");
    ASSERT_TRUE(f.insert(r));
  }
  QTemporaryDir elsewhere;
};

TEST_F(BackupWindowTest, BackUpThenRestoreAfterTheQuestion) {
  {
    // The locations added below are filed under News, so the category goes in first; the block
    // closes this file before the backup.
    CategoriesFile c(program->storage(), messages);
    ASSERT_EQ(c.open(), kOpened);
    CategoryRecord news;
    news.Category = QStringLiteral("News");
    ASSERT_TRUE(c.insert(news));
  }
  add(QStringLiteral("https://kept.example/"));
  int ended = 0;
  // The callback stands in for ending the program, so the test can count the calls and go on.
  BackupWindow window(*session, [&ended] { ++ended; });
  const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("b.tar"));
  messages.expect(QStringLiteral("Backup and Restore"));
  ASSERT_TRUE(window.backUpTo(file));
  EXPECT_TRUE(messages.lastText().startsWith(file + QStringLiteral(" written: ")))
      << messages.lastText().toStdString();

  // Added after the backup, so it tells the two states apart: 2 locations while the old data
  // stands, 1 once it is restored.
  add(QStringLiteral("https://later.example/"));
  // Answering No must leave both locations in place and the program running.
  messages.expect(QStringLiteral("Backup and Restore"), Button::No);
  EXPECT_FALSE(window.restoreFrom(file));
  EXPECT_EQ(locations().size(), 2);
  EXPECT_EQ(ended, 0);

  messages.expect(QStringLiteral("Backup and Restore"), Button::Yes);
  // A restore that is agreed to shows a second message after the question, so two are expected
  // here and one above.
  messages.expect(QStringLiteral("Backup and Restore"));
  ASSERT_TRUE(window.restoreFrom(file));
  EXPECT_EQ(locations(), QStringList{QStringLiteral("https://kept.example/")});
  EXPECT_EQ(ended, 1);
  // The INI copies of the replaced data are never written over the restored files.
  program->brenvoltIni().setValue(QStringLiteral("Export"), QStringLiteral("Type"),
                                  QStringLiteral("ASCII"));
  // These values exist only in memory; finding either on disk later would mean a copy was written
  // after the restore.
  program->positionIni().setValue(QStringLiteral("Main"), QStringLiteral("X"), QStringLiteral("1"));
  window.show();
  window.close();  // a window's close writes the placements
  program->saveIniFiles();
  for (const char* ini : {"BRENVOLT.INI", "POSITION.INI"}) {
    QFile f(QDir(folder.path()).filePath(QString::fromLatin1(ini)));
    // An INI file that cannot be opened counts as empty, which also shows that nothing was
    // written.
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    EXPECT_FALSE(text.contains("ASCII") || text.contains("X=1")) << ini << text.constData();
  }
}

}  // namespace
