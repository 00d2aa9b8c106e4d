// brenvolt-cli capture: the open tabs of a browser's session file (no X display and no
// session bus in these runs, so the session file is all there is to read).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "fakes/BrowserSessionFiles.h"
#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Four tabs that should give two results: one address is open twice, and about:blank is not
// reported. In the raw string \t stays an escape for the JSON reader, so the title read from it
// holds a real tab.
const QByteArray kTabs = R"({"windows":[{"tabs":[
  {"entries":[{"url":"https://b.example/","title":"Bee"}],"index":1},
  {"entries":[{"url":"about:blank","title":"Blank"}],"index":1},
  {"entries":[{"url":"http://a.example/","title":"Ay\tand tab"}],"index":1},
  {"entries":[{"url":"https://b.example/","title":"Bee again"}],"index":1}]}]})";

class CaptureCommandTest : public StoreFixture {
 protected:
  // The store is in the fixture's folder while the browser profile is looked for under a separate
  // home, so a test decides what there is to capture by writing a profile or not.
  CliRun capture(QStringList args) {
    CliCall call{folder.path()};
    // No display, and a session bus address where no bus listens (none is started).
    call.environment = {"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path() + "/.config",
                        "DISPLAY", "WAYLAND_DISPLAY",
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home.path() + "/no-bus"};
    return runCli(QStringList{"capture"} + args, call);
  }
  QTemporaryDir home;
};

TEST_F(CaptureCommandTest, PrintsTheAddressesOfTheOpenTabs) {
  // No profile exists yet. Finding nothing is no failure: the status stays 0, and the advice goes
  // to standard error, leaving the output empty.
  const CliRun blind = capture({});
  EXPECT_EQ(blind.status, 0);
  EXPECT_EQ(blind.out, "");
  EXPECT_TRUE(blind.err.contains("turn on assistive technologies")) << blind.err.toStdString();

  ASSERT_TRUE(writeFirefoxProfile(home.path(), "x.default", kTabs, ::getpid()));
  const CliRun text = capture({});
  EXPECT_EQ(text.status, 0) << text.err.toStdString();
  EXPECT_EQ(text.err, "");
  // Sorted by address, not in tab order. The repeated address keeps its first title, "Bee", and
  // the tab in the other title becomes a space, since tabs separate the columns.
  EXPECT_EQ(text.out.toStdString(),
            "http://a.example/\tAy and tab\tFirefox session\n"
            "https://b.example/\tBee\tFirefox session\n");
  const CliRun json = capture({"--json"});
  EXPECT_EQ(json.out.section('\n', 0, 0).toStdString(),
            R"({"address":"http://a.example/","source":"Firefox session","title":"Ay and tab"})");
}

TEST_F(CaptureCommandTest, AddFilesEveryTabUnderTheCategoryOnce) {
  ASSERT_TRUE(writeFirefoxProfile(home.path(), "x.default", kTabs, ::getpid()));
  // Neither option works without the other, which is a usage error (2). A category that does not
  // exist is a refused value (1).
  EXPECT_EQ(capture({"--add"}).status, 2);
  EXPECT_EQ(capture({"--category", "News"}).status, 2);
  const CliRun missing = capture({"--add", "--category", "News"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains("The value of Category must be found in the Categories file."))
      << missing.err.toStdString();

  // One of the two addresses is filed beforehand, so the run must add one and report the other.
  ASSERT_TRUE(addCategory("News"));
  ASSERT_TRUE(addLocation("https://b.example/", "News"));
  // The test lets go of its own storage before the program works on the same folder, and makes it
  // anew afterwards to read the result.
  storage.reset();
  const CliRun add = capture({"--add", "--category", "news"});
  EXPECT_EQ(add.status, 0) << add.err.toStdString();
  EXPECT_EQ(add.out.toStdString(), "Added: http://a.example/\nAlready filed: https://b.example/\n");
  storage = makeStorage();
  LocationsFile f(*storage, messages);
  f.open();
  LocationRecord probe;
  probe.Location = "http://a.example/";
  const auto filed = f.fetch("K_Location", probe);
  ASSERT_TRUE(filed);
  // The record takes the category's stored spelling, not the "news" typed on the command line.
  EXPECT_EQ(filed->Category, "News");
  EXPECT_EQ(filed->Description, "Ay and tab");
  EXPECT_EQ(filed->Keyword, "http");
}

}  // namespace
