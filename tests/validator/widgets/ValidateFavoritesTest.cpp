// "Validate &Internet Explorer Links": the question, "Validating URLs" over
// the favorites the registry names, then "Invalid URLs" listing the failed
// ones until the window is closed; nothing is written.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "app/FrameCommands.h"
#include "fakes/LinkServer.h"
#include "fakes/WinePrefix.h"
#include "shell/widgets/FrameFixture.h"
#include "ui/FavoritesWindow.h"
#include "ui/ProcedureNames.h"
#include "validator/widgets/ValidateFavorites.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the favorites check end to end against a local link server and a Wine prefix. The fixture
// writes shortcut files under the favorites folder, and the test points the registry at that
// folder before validating. Each expected answer is set up before the call that asks the question.
// The window then moves from checking to results while the event loop runs.
class ValidateFavoritesTest : public FrameFixture {
 protected:
  // A name may carry a subfolder, which is created first. A failed open returns from this helper
  // only, so the test body would carry on. The file is closed on return, before validation reads
  // it.
  void shortcut(const QString& name, const QByteArray& content) {
    const QString file = favorites + "/" + name;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  WinePrefix wine;
  // Initialised from wine, so it must stay declared after it.
  QString favorites = wine.driveFolder("users/me/Favorites");
  LinkServer server;
};

TEST_F(ValidateFavoritesTest, TheFailedShortcutsStayListedUntilTheWindowIsClosed) {
  // Each separator is still two backslashes once C++ has unescaped the literal.
  wine.nameFavorites("C:\\\\users\\\\me\\\\Favorites");
  shortcut("Good.url", "[InternetShortcut]\nURL=" + server.url("/200").toUtf8() + "\n");
  shortcut("Old/Gone.url", "[InternetShortcut]\nURL=" + server.url("/404").toUtf8() + "\n");
  shortcut("desktop.ini", "[.ShellClassInfo]\n");
  auto frame = makeFrame();
  installFrameCommands(*frame);
  ASSERT_TRUE(frame->commandAction(procedure::ValidateIELinks)->isEnabled());

  messages.expect("Import from IE", Button::No);
  EXPECT_EQ(ValidateIELinks(*session), nullptr);
  EXPECT_EQ(server.requests(), 0);

  messages.expect("Import from IE", Button::Yes);
  // QPointer turns null when the window is destroyed, which the waits below rely on.
  QPointer<FavoritesWindow> window = ValidateIELinks(*session);
  ASSERT_TRUE(window);
  EXPECT_EQ(messages.lastText(),
            "This process will provide a list of your Microsoft Internet Explorer bookmarks that "
            "are no longer valid.  Do you wish to proceed?");
  EXPECT_EQ(window->windowTitle(), "Validating URLs");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window && window->windowTitle() == "Invalid URLs"; }, 15000));
  ASSERT_TRUE(window->isVisible());
  // Three files were written; the one answering 200 drops out, leaving two.
  ASSERT_EQ(window->model()->rowCount(), 2);
  EXPECT_EQ(window->model()->entry(0).shortcut, "Old/Gone.url");
  EXPECT_EQ(window->model()->entry(1).shortcut, "desktop.ini");
  // Each with the reason it failed.
  ASSERT_EQ(window->model()->columnCount(), 3);
  EXPECT_EQ(window->model()->index(0, 2).data().toString(), "404 Not Found");
  EXPECT_EQ(window->model()->index(1, 2).data().toString(), "no address");
  EXPECT_EQ(window->folderLabel()->text(), favorites);
  LocationsFile locations(program->storage(), messages);
  locations.open();
  EXPECT_EQ(locations.records(), 0);
  window->cancelButton()->click();
  // Waits with events running, so a deferred deletion also counts.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

}  // namespace
