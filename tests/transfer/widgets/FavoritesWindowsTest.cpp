// The import dialog's "Internet Explorer..." and "Chromium...": the question,
// the window "Loading URLs..." with the tree and the list, the count at the
// end; the folder chosen where none is found; the profile chosen where there
// are several.
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "fakes/WinePrefix.h"
#include "locations/widgets/LocationsWindowFixture.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "transfer/widgets/ProfilePicker.h"
#include "ui/FavoritesWindow.h"
#include "ui/FileDialogs.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the browser imports from the import window's buttons. Everything a user would see happens
// inside one click() call, so each test prepares its answers first: messages.expect for the
// questions, ScriptedFolderDialog for the folder, whenModal for the profile list. The favorites
// window comes and goes within the click too, so watch() samples it from a timer. Once click()
// returns, the tests check the recorded messages and the imported locations.
const QString kSamples = QStringLiteral(BRENVOLT_TEST_DATA "/favorites");

// Answers in place of the folder dialog of a session.
struct ScriptedFolderDialog {
  // The callback keeps a pointer to this object, so the object must not be copied or moved and
  // must outlive every dialog that may ask.
  explicit ScriptedFolderDialog(FileDialogs& dialogs) {
    dialogs.ask = [this](QWidget*, const FileQuestion& question, const QString&) {
      asked << question.use;
      // The answer is read when the question comes, so a test may set it after construction.
      return answer;
    };
  }
  QString answer;
  QList<FileUse> asked;
};

class FavoritesWindowsTest : public LocationsWindowFixture {
 protected:
  // What the visible favorites window shows while it runs.
  struct Seen {
    QString title, tree, folder;
    int rows = 0;
  };
  // seen is held by reference and written at every tick, so it must live as long as the timer can
  // fire.
  void watch(Seen& seen) {
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FavoritesWindow*>(w); f && f->isVisible()) {
          seen.title = f->windowTitle();
          // The highest count is kept, so a sample taken before the list is filled does no harm.
          seen.rows = qMax(seen.rows, f->model()->rowCount());
          if (f->tree()->topLevelItemCount() > 0) {
            QTreeWidgetItem* top = f->tree()->topLevelItem(0);
            // Joins the first top item with its first child, or with "-" while it has none.
            seen.tree = top->text(0) + " > " +
                        (top->childCount() ? top->child(0)->text(0) : QStringLiteral("-"));
          }
          if (!f->folderLabel()->text().isEmpty()) seen.folder = f->folderLabel()->text();
        }
    });
    // The interval is short because the window is open only while the import runs.
    poll.start(2);
  }
  QTimer poll;
};

TEST_F(FavoritesWindowsTest, InternetExplorerImportsTheFavoritesTheRegistryNamesAndCloses) {
  WinePrefix wine;
  // After C++ unescaping the text still has doubled backslashes, the way registry files write a
  // path.
  wine.nameFavorites("C:\\\\users\\\\me\\\\Favorites");
  const QString favorites = wine.driveFolder("users/me/Favorites");
  QDirIterator it(kSamples, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = favorites + "/" + QDir(kSamples).relativeFilePath(file);
    // QFile::copy does not create folders, so each subfolder of the samples is made first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(file, target);
  }
  ImportMainWindow window(*session);
  window.show();
  // click() does nothing on a disabled button, and the checks below would then fail without
  // showing why.
  ASSERT_TRUE(window.explorerButton()->isEnabled());
  Seen seen;
  watch(seen);
  messages.expect("Import from IE", Button::Yes);
  messages.expect("Complete");
  window.explorerButton()->click();
  // The question is the first message shown, and it must default to No so that a stray Enter
  // imports nothing.
  EXPECT_EQ(messages.shown[0].defaultButton, Button::No);
  EXPECT_EQ(messages.lastText(), "7 bookmark(s) imported.");
  EXPECT_EQ(locations().size(), 7u);
  EXPECT_FALSE(window.isVisible());  // the dialog closes after the import
  EXPECT_EQ(seen.title, "Loading URLs...");
  EXPECT_EQ(seen.tree,
            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders > Favorites");
  EXPECT_EQ(seen.rows, 8);
  EXPECT_EQ(seen.folder, favorites);
}

TEST_F(FavoritesWindowsTest, WithoutAFavoritesFolderTheUserChoosesOne) {
  WinePrefix wine;
  ScriptedFolderDialog dialogs(session->fileDialogs);
  {
    // No to the question: nothing happens, and the dialog closes.
    ImportMainWindow window(*session);
    window.show();
    messages.expect("Import from IE", Button::No);
    window.explorerButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.asked.isEmpty());
  }
  ImportMainWindow window(*session);
  window.show();
  // Set only now, after the refused attempt, which must not reach the folder dialog at all.
  dialogs.answer = kSamples;
  messages.expect("Import from IE", Button::Yes);
  messages.expect("Import from IE", Button::Yes);  // none found: choose one?
  messages.expect("Complete");
  window.explorerButton()->click();
  // Messages count through the whole test: 0 is the question refused in the first window, 1 the
  // same question accepted in the second, and 2 the one saying that no folder was found.
  EXPECT_TRUE(messages.shown[2].text.contains(wine.home() + "/Favorites does not exist"))
      << messages.shown[2].text.toStdString();
  // The folder is asked for exactly once, and as a folder, not a file.
  EXPECT_EQ(dialogs.asked, QList<FileUse>{FileUse::Folder});
  EXPECT_EQ(messages.lastText(), "7 bookmark(s) imported.");
}

TEST_F(FavoritesWindowsTest, ChromiumAsksForTheProfileWhenThereAreSeveral) {
  ScopedEnvironment env;
  // Points the search for profiles at the temporary folder, so browsers installed on the machine
  // do not appear in the list.
  env.set("XDG_CONFIG_HOME", folder.filePath("config"));
  for (const char* browser : {"chromium", "google-chrome"}) {
    const QString profile = folder.filePath(QStringLiteral("config/%1/Default").arg(browser));
    QDir().mkpath(profile);
    QFile f(profile + "/Bookmarks");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The one bookmark carries its browser's folder name in title and address, so the imported
    // location tells which profile was read.
    f.write(QStringLiteral(R"({"roots": {"bookmark_bar": {"type": "folder", "children": [
        {"type": "url", "name": "%1", "url": "https://%1.example/"}]}}})")
                .arg(browser)
                .toUtf8());
  }
  ImportMainWindow window(*session);
  window.show();
  messages.expect("Import from Chromium", Button::Yes);
  messages.expect("Complete");
  QStringList offered;
  // Registered before the click because the picker blocks inside it. The callback notes the rows
  // on offer, takes the second one and closes the picker.
  whenModal<ProfilePicker>([&offered](ProfilePicker* picker) {
    for (int i = 0; i < picker->list()->count(); ++i) offered << picker->list()->item(i)->text();
    picker->list()->setCurrentRow(1);
    picker->accept();
  });
  window.chromiumButton()->click();
  // The list also stays empty if the picker never appeared, so this stops the test before the
  // entries are read.
  ASSERT_EQ(offered.size(), 2);
  EXPECT_TRUE(offered[0].startsWith("Chromium: Default (")) << offered[0].toStdString();
  EXPECT_TRUE(offered[1].startsWith("Google Chrome: Default (")) << offered[1].toStdString();
  EXPECT_EQ(messages.lastText(), "1 bookmark(s) imported.");
  ASSERT_EQ(locations().size(), 1u);
  // Row 1 was chosen, so only the second profile's bookmark may arrive, filed under that browser's
  // name.
  EXPECT_EQ(locations()[0].Location, "https://google-chrome.example/");
  EXPECT_EQ(locations()[0].Category, "Google Chrome");
}

}  // namespace
