// The favorites import over the fixture folder: every shortcut filed under
// its folders, the walk's faults, the folder found through the registry or
// chosen by the user, and an import stopped part way.
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>

#include "fakes/WinePrefix.h"
#include "transfer/FavoritesImportJob.h"
#include "transfer/FavoritesMessages.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the favorites import over a sample folder and over folders built for a test, and compares
// the rows, categories and result texts with fixed lists. importFavorites attaches the fixture's
// storage and messages to a job, runs it and leaves its count in the fixture for the test to read.
// The folder walk and the naming of categories are also tried on their own through favoritesList
// and folderCategory. Given an empty folder name, the job has to find the folder itself, through
// the registry or by putting a FolderQuestion.
const QString kSamples = QStringLiteral(BRENVOLT_TEST_DATA "/favorites");

// Copies the files of a folder tree into `to`.
void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // The path relative to the source is kept, so "Tools/Web/Spider.url" lands under the same
    // folders in the target.
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
    // QFile::copy does not make missing folders, so they have to exist first. It also refuses to
    // overwrite a file that is already there.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(file, target);
  }
}

class FavoritesImportTest : public ImportFixture {
 protected:
  JobResult importFavorites(const QString& folder, FolderQuestion* question = nullptr,
                            JobProgress* progress = nullptr,
                            const std::atomic_bool* cancelled = nullptr) {
    FavoritesImportJob job(folder, question);
    job.attach(storage.get(), &messages);
    NoProgress none;
    const std::atomic_bool never{false};
    // A caller that passes no progress or stop flag gets the two locals above, which outlive the
    // run.
    JobResult r = job.run(progress ? *progress : none, cancelled ? *cancelled : never);
    job.attach(nullptr, nullptr);
    added = job.added();
    return r;
  }
};

TEST_F(FavoritesImportTest, EveryShortcutIsFiledUnderItsFoldersAndASecondImportAddsNothing) {
  // The list is sorted by path with capitals before small letters, which puts desktop.ini last. An
  // extension in capitals, as in Search.URL, is read as a shortcut too.
  const std::vector<FavoritesEntry> list = favoritesList(kSamples);
  QStringList listed;
  for (const auto& e : list) listed << e.shortcut + "=" + e.url;
  // Every file, shortcut or not, by its path in the folder.
  EXPECT_EQ(
      listed,
      (QStringList{"Programming Languages/Web/Lisp.url=http://lisp.example/",
                   "Search.URL=http://search.example/", "Tools/Hammer.url=http://hammer.example/",
                   "Tools/Web/Deep/Down.url=http://down.example/",
                   "Tools/Web/Spider.url=http://spider.example/", "Top.url=http://top.example/",
                   "Twice.url.url=http://twice.example/", "desktop.ini="}));

  const JobResult r = importFavorites(kSamples);
  ASSERT_TRUE(r.ok());
  // Eight files are listed, but desktop.ini has no address, which leaves seven.
  EXPECT_EQ(r.text, "7 bookmark(s) imported.");
  // "Programming Languages" already has 21 characters, so the folder Web below it is not joined
  // on, while "Tools: Web" with 10 still takes Deep. Shortcuts outside a folder go to "Internet
  // Explorer", and Twice.url.url loses both its extensions in the title.
  EXPECT_EQ(rows(),
            (QStringList{"http://down.example/|Down|Tools: Web: Deep|Tools/Web/Deep/Down.url|0|",
                         "http://hammer.example/|Hammer|Tools|Tools/Hammer.url|0|",
                         "http://lisp.example/|Lisp|Programming Languages|"
                         "Programming Languages/Web/Lisp.url|0|",
                         "http://search.example/|Search|Internet Explorer|Search.URL|0|",
                         "http://spider.example/|Spider|Tools: Web|Tools/Web/Spider.url|0|",
                         "http://top.example/|Top|Internet Explorer|Top.url|0|",
                         "http://twice.example/|Twice|Internet Explorer|Twice.url.url|0|"}));
  EXPECT_EQ(locations()[1].OriginalFilename, kSamples + "/Tools/Hammer.url");
  EXPECT_EQ(categoryNames(), (QStringList{"Internet Explorer", "Programming Languages", "Tools",
                                          "Tools: Web", "Tools: Web: Deep"}));

  const JobResult again = importFavorites(kSamples);
  EXPECT_EQ(again.text, "0 bookmark(s) imported.");
  EXPECT_EQ(added, 0);
  EXPECT_EQ(locations().size(), 7u);
}

// The length is tested before each folder is joined: "Fourteen chars" has 14 characters and still
// takes "X", while "Fifteen chars!!" has 15 and takes nothing. The result is then cut to 50:
// "Short: " is 7 characters, which leaves 43 of the 60.
TEST(FavoritesCategoryTest, FoldersAreJoinedWhileTheCategoryIsShorterThanFifteen) {
  struct Case {
    QStringList folders;
    QString category;
  } cases[] = {
      {{}, "Internet Explorer"},
      {{"Tools"}, "Tools"},
      {{"Tools", "Web", "Deep", "Er"}, "Tools: Web: Deep"},  // 16 characters: nothing more
      {{"Fourteen chars", "X"}, "Fourteen chars: X"},
      {{"Fifteen chars!!", "X"}, "Fifteen chars!!"},
      {{"Short", QString(60, 'n')}, "Short: " + QString(43, 'n')},  // at most 50 in all
  };
  for (const Case& c : cases)
    EXPECT_EQ(folderCategory(kFavoritesCategory, c.folders), c.category)
        << c.folders.join('/').toStdString();
}

TEST_F(FavoritesImportTest, ALinkBackUpIsWalkedOnceAndAFifoNamedAsAShortcutIsNotWaitedOn) {
  const QString top = path("Favorites");
  QDir().mkpath(top + "/Sub");
  // The link leads back to the top, so a walk that followed it without remembering where it had
  // been would list Pipe.url again under Sub/Loop, and again below that.
  QFile::link(top, top + "/Sub/Loop");
  // Opening a FIFO to read waits until something opens it to write. Nothing does so here, and the
  // test would hang if the walk tried.
  ASSERT_EQ(::mkfifo(QFile::encodeName(top + "/Pipe.url").constData(), 0600), 0);
  const std::vector<FavoritesEntry> list = favoritesList(top);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].shortcut, "Pipe.url");
  EXPECT_EQ(list[0].url, "");
}

// The user's Favorites found through the registry, or chosen where there is none.
TEST_F(FavoritesImportTest, TheFolderComesFromTheRegistryOrTheUserWhereThereIsNone) {
  WinePrefix wine;
  // Nothing anywhere: said so, nothing imported.
  messages.expect("Import from IE");
  EXPECT_FALSE(importFavorites({}).ok());
  EXPECT_EQ(messages.lastText(), msg::noFavoritesFolder(wine.home() + "/Favorites", false).text);

  // Stands in for the user: an empty answer means that no folder was chosen, and asked keeps the
  // path that was offered.
  struct Chooser final : FolderQuestion {
    std::optional<QString> answer;
    QString asked;
    std::optional<QString> chooseFolder(const QString& tried) override {
      asked = tried;
      return answer;
    }
  } chooser;
  EXPECT_EQ(importFavorites({}, &chooser).state, JobResult::State::Failed);  // none chosen
  EXPECT_EQ(chooser.asked, wine.home() + "/Favorites");
  chooser.answer = kSamples;
  EXPECT_EQ(importFavorites({}, &chooser).text, "7 bookmark(s) imported.");

  // After C++ has halved the backslashes the string still holds two for each one in the path, the
  // way a registry file writes them.
  wine.nameFavorites("C:\\\\users\\\\me\\\\Favorites");
  const QString favorites = wine.driveFolder("users/me/Favorites");
  copyTree(kSamples, favorites);
  // Emptied so that the check below can tell whether the question was put again.
  chooser.asked.clear();
  QFile f(favorites + "/New.url");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[InternetShortcut]\nURL=http://new.example/\n");
  f.close();
  // The seven copied shortcuts have addresses stored by the import before, so New.url alone is
  // added.
  EXPECT_EQ(importFavorites({}, &chooser).text, "1 bookmark(s) imported.");
  EXPECT_EQ(chooser.asked, "");  // found, not asked
  EXPECT_EQ(locations().size(), 8u);
}

// "Exit" part way: what was added stays.
TEST_F(FavoritesImportTest, AnImportStoppedPartWayKeepsWhatItAdded) {
  struct StopAt final : JobProgress {
    // A reference to the same flag that is handed to the job, so setting it from the progress call
    // is what the run sees as a stop.
    std::atomic_bool& stop;
    explicit StopAt(std::atomic_bool& s) : stop(s) {}
    void setText(const QString&) override {}
    void setProgress(qint64 done, qint64) override {
      if (done == 3) stop = true;
    }
  };
  std::atomic_bool stop{false};
  StopAt progress(stop);
  EXPECT_EQ(importFavorites(kSamples, nullptr, &progress, &stop).state,
            JobResult::State::Cancelled);
  // Told at the fourth row, which is still added.
  EXPECT_EQ(added, 4);
  // The rows added before the stop are not taken back, so the store agrees with the job's count.
  EXPECT_EQ(locations().size(), 4u);
}

}  // namespace
