// The windows' file dialogs open in the user's home folder, never in the data
// folder, and afterwards where the dialog's last file was chosen.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "locations/widgets/LocationBrowser.h"
#include "locations/widgets/LocationListExtension.h"
#include "locations/widgets/LocationsWindowFixture.h"
#include "transfer/widgets/ExportDialog.h"
#include "transfer/widgets/ImportMainWindow.h"
#include "transfer/widgets/PreviousVersionImportWindow.h"
#include "ui/FileDialogs.h"

namespace bv {
namespace {

// Answers in place of the session's file dialog and notes the folder it was to open in.
struct ScriptedFileDialog {
  explicit ScriptedFileDialog(WindowSession& session) : dialogs(session.fileDialogs) {
    dialogs.ask = [this](QWidget*, const FileQuestion&, const QString& folder) {
      folders << folder;
      return answer;
    };
  }
  ~ScriptedFileDialog() { dialogs.ask = FileDialogs::platformFileDialog; }
  FileDialogs& dialogs;
  QString answer;
  QStringList folders;
};

QAbstractButton* buttonWithText(QWidget* window, const QString& text) {
  for (auto* b : window->findChildren<QAbstractButton*>())
    if (b->text() == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

class FileDialogsTest : public test::LocationsWindowFixture {
 protected:
  FileDialogsTest() {
    addCategory(QStringLiteral("News"));
    addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News"),
                QStringLiteral("Alpha"));
    QDir(folder.path()).mkpath(QStringLiteral("elsewhere"));
  }
};

TEST_F(FileDialogsTest, EachStartsAtHomeThenWhereItsLastFileWasChosen) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(QWidget*)> browse;
    std::function<QString(QWidget*)> shown;  // the name the window holds afterwards, if any
  };
  auto browseButton = [](QWidget* w) { buttonWithText(w, QStringLiteral("&Browse"))->click(); };
  const Case cases[] = {
      {"import", [&] { return std::make_unique<ImportMainWindow>(*session); }, browseButton,
       [](QWidget* w) { return static_cast<ImportMainWindow*>(w)->fileCombo()->currentText(); }},
      {"export", [&] { return std::make_unique<ExportDialog>(*session); }, browseButton,
       [](QWidget* w) { return static_cast<ExportDialog*>(w)->fileCombo()->currentText(); }},
      {"previous version", [&] { return std::make_unique<PreviousVersionImportWindow>(*session); },
       browseButton,
       [](QWidget* w) {
         return static_cast<PreviousVersionImportWindow*>(w)->fileEntry()->text();
       }},
      {"list export",
       [&] { return std::make_unique<LocationBrowser>(*session, LocationServices{}, nullptr); },
       [](QWidget* w) {
         static_cast<LocationBrowser*>(w)->extension()->action("ExportList")->trigger();
       },
       nullptr},
  };
  const QString elsewhere = QDir(folder.path()).filePath(QStringLiteral("elsewhere"));
  const QString chosen = QDir(elsewhere).filePath(QStringLiteral("chosen.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFileDialog dialogs(*session);
    auto window = c.open();
    dialogs.answer = chosen;
    c.browse(window.get());
    if (c.shown) {
      EXPECT_EQ(c.shown(window.get()), chosen);
    }
    dialogs.answer.clear();  // cancelled: the window keeps its name
    c.browse(window.get());
    if (c.shown) {
      EXPECT_EQ(c.shown(window.get()), chosen);
    }
    // The folder is remembered for the program's run, also by the next window of the kind.
    window = c.open();
    c.browse(window.get());
    EXPECT_EQ(dialogs.folders, QStringList({QDir::homePath(), elsewhere, elsewhere}));
  }
}

TEST_F(FileDialogsTest, TheImportStartsInTheFolderOfTheFileItNamesFromLastTime) {
  const QString other = QDir(folder.path()).filePath(QStringLiteral("elsewhere"));
  program->brenvoltIni().setValue(QStringLiteral("Import"), QStringLiteral("Name"),
                                  QDir(other).filePath(QStringLiteral("bookmarks.htm")));
  ScriptedFileDialog dialogs(*session);
  ImportMainWindow window(*session);
  window.browse();
  // A name without a folder is one in the data folder, where no dialog starts.
  window.fileCombo()->setEditText(QStringLiteral("bookmarks.htm"));
  window.browse();
  EXPECT_EQ(dialogs.folders, QStringList({other, QDir::homePath()}));
}

}  // namespace
}  // namespace bv
