// Copied texts filed into the store: the generated description at a fixed
// clock, the category added when missing, the duplicate check ignoring case;
// and the monitor's rule of taking each text once, the opening question and
// secret texts.
#include <gtest/gtest.h>

#include "clipboard/ClipboardIntake.h"
#include "clipboard/ClipboardMonitor.h"
#include "fakes/FakeClipboardWatch.h"
#include "fakes/FixedClock.h"
#include "fakes/StoreFixture.h"
#include "platform/Clock.h"

using namespace bv;
using namespace bv::test;

namespace {

// Files copied texts through ClipboardIntake::take() and compares the returned status lines with
// the rows and categories that end up in the store. The clock stands still, so generated
// descriptions can be compared letter for letter. The monitor tests further down build on this
// fixture and put a ClipboardMonitor between a fake clipboard and the same intake; they call
// start() and check() by hand, so no timer is involved.
class ClipboardIntakeTest : public StoreFixture {
 protected:
  // EXPECT, not ASSERT: a fatal assertion returns from the function, which GoogleTest does not
  // allow in a constructor.
  ClipboardIntakeTest() { EXPECT_TRUE(intake.open()); }

  // Reads through a LocationsFile of its own, so the rows come from the storage and not from
  // anything the intake holds.
  std::vector<LocationRecord> stored() {
    LocationsFile f(*storage, messages);
    f.open();
    return f.readAll(KeyRange{QStringLiteral("K_Location")});
  }

  // Must stay above intake, which is given the clock when it is constructed; members are built in
  // the order of their declaration.
  FixedClock clock{QDateTime(QDate(1999, 8, 19), QTime(17, 18, 30))};
  ClipboardIntake intake{*storage, messages, clock};
};

TEST_F(ClipboardIntakeTest, PlainAddressGetsTheGeneratedDescriptionUnderClipboard) {
  EXPECT_EQ(intake.take(QStringLiteral("http://x.example/")),
            QStringList{QStringLiteral("Added 1:  http://x.example/")});
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  // 17:18:30 on the fixed clock becomes 5:18PM, without the seconds.
  EXPECT_EQ(rows[0].Description,
            QStringLiteral("Added from clipboard Aug 19,1999 5:18PM http://x.example/"));
  EXPECT_EQ(rows[0].Category, QStringLiteral("Clipboard"));
  EXPECT_EQ(rows[0].Keyword, QStringLiteral("http"));
  EXPECT_EQ(categoryNames(), QStringList{QStringLiteral("Clipboard")});
}

TEST_F(ClipboardIntakeTest, HeadingCategoryIsAddedAndSiteInfoAndKeywordKept) {
  EXPECT_EQ(intake
                .take(QStringLiteral("<H3 ADD_DATE=\"1\">Mail</H3><A HREF=\"mailto:a@example.org\">"
                                     "Write</A> to me"))
                .size(),
            1);
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Category, QStringLiteral("Mail"));
  EXPECT_EQ(rows[0].Description, QStringLiteral("Write"));
  EXPECT_EQ(rows[0].SiteInfo, QStringLiteral("to me"));
  // The keyword keeps its colon here, while an http address gets plain "http".
  EXPECT_EQ(rows[0].Keyword, QStringLiteral("mailto:"));
  EXPECT_EQ(categoryNames(), QStringList{QStringLiteral("Mail")});
}

// The intake would file under "Clipboard"; the stored "clipboard" matches when case is ignored, so
// no second category appears and the row takes the stored spelling.
TEST_F(ClipboardIntakeTest, AnExistingCategoryInOtherCapitalsIsUsedAsSpelt) {
  ASSERT_TRUE(addCategory(QStringLiteral("clipboard")));
  intake.take(QStringLiteral("http://x.example/"));
  EXPECT_EQ(categoryNames(), QStringList{QStringLiteral("clipboard")});
  EXPECT_EQ(stored().at(0).Category, QStringLiteral("clipboard"));
}

TEST_F(ClipboardIntakeTest, TheSameAddressTwiceOrInOtherCapitalsAddsNothing) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://news.example/"), QStringLiteral("News")));
  // The second mention in the text meets the row the first one has just made, so one line comes
  // back.
  EXPECT_EQ(intake.take(QStringLiteral("http://a.example/ http://a.example/")).size(), 1);
  EXPECT_TRUE(intake.take(QStringLiteral("http://A.EXAMPLE/")).isEmpty());
  EXPECT_TRUE(intake.take(QStringLiteral("HTTP://NEWS.example/")).isEmpty());
  EXPECT_EQ(stored().size(), 2u);
  // Two rows are stored, but the count covers only what the intake added, not the location the
  // test put there.
  EXPECT_EQ(intake.added(), 1);
}

TEST_F(ClipboardIntakeTest, MarkedLocationIsNotFiledAndTheCountGoesOn) {
  EXPECT_TRUE(intake.take(QStringLiteral("<a href=\"#top:\">Top</a>")).isEmpty());
  // The marked location used up no number, so counting starts at 1 and runs on within the text.
  EXPECT_EQ(intake.take(QStringLiteral("http://a.example/ http://b.example/")),
            (QStringList{QStringLiteral("Added 1:  http://a.example/"),
                         QStringLiteral("Added 2:  http://b.example/")}));
}

TEST_F(ClipboardIntakeTest, StatusLineIsCutToEightyCharacters) {
  const QString url = QStringLiteral("http://x.example/") + QString(100, u'p');
  const QStringList lines = intake.take(url);
  ASSERT_EQ(lines.size(), 1);
  // The prefix takes 10 characters and the address up to its slash 17, so 53 of the 100 letters
  // remain.
  EXPECT_EQ(lines[0], (QStringLiteral("Added 1:  ") + url).left(80));
}

// The inherited intake and messages are built before these members, and watch before monitor, so
// whatever the monitor is given already exists.
class ClipboardMonitorTest : public ClipboardIntakeTest {
 protected:
  FakeClipboardWatch watch;
  ClipboardMonitor monitor{watch, intake, messages};
};

TEST_F(ClipboardMonitorTest, YesToTheOpeningQuestionLeavesThatTextForGood) {
  watch.copy(QStringLiteral("http://before.example/"));
  // The answer is queued first because start() asks the question before it returns.
  messages.answer(Button::Yes);
  monitor.start();
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("Clipboard Contains Data")});
  EXPECT_EQ(messages.lastText(), QStringLiteral("Ignore current clipboard contents?"));
  // The default button is the answer that takes the text, as the next test shows.
  EXPECT_EQ(messages.shown.back().defaultButton, Button::No);
  monitor.check();
  monitor.check();
  EXPECT_TRUE(stored().empty());
  watch.copy(QStringLiteral("http://after.example/"));
  monitor.check();
  EXPECT_EQ(monitor.statusLine(), QStringLiteral("Added 1:  http://after.example/"));
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(ClipboardMonitorTest, NoToTheOpeningQuestionTakesTheTextNow) {
  watch.copy(QStringLiteral("http://before.example/"));
  messages.answer(Button::No);
  monitor.start();
  // No check() was needed: start() itself takes the text.
  EXPECT_EQ(monitor.statusLine(), QStringLiteral("Added 1:  http://before.example/"));
}

TEST_F(ClipboardMonitorTest, AnEmptyClipboardAsksNothingAndATextIsTakenOnce) {
  monitor.start();
  watch.copy(QStringLiteral("http://a.example/"));
  monitor.check();
  // Deleted meanwhile, the address stays on the clipboard: it is not taken again.
  LocationsFile f(*storage, messages);
  f.open();
  // With the row gone, the duplicate check could no longer stop the address; only the monitor's
  // memory of the last text keeps check() from adding it again.
  ASSERT_TRUE(f.remove(stored().at(0)));
  monitor.check();
  EXPECT_TRUE(stored().empty());
  // Copied again after another text, it is.
  watch.copy(QStringLiteral("no address"));
  // A text without an address still replaces the remembered one, so the same address then counts
  // as new.
  monitor.check();
  watch.copy(QStringLiteral("http://a.example/"));
  monitor.check();
  EXPECT_EQ(stored().size(), 1u);
  // One row is left but two were added: the count does not go down when a row is deleted.
  EXPECT_EQ(intake.added(), 2);
}

TEST_F(ClipboardMonitorTest, ASecretTextIsNeverRead) {
  watch.copy(QStringLiteral("http://secret.example/"), true);
  monitor.start();
  monitor.check();
  EXPECT_TRUE(monitor.lastText().isEmpty());
  EXPECT_TRUE(stored().empty());
}

TEST_F(ClipboardMonitorTest, LongTextIsCutAndARefusingDesktopIsNamed) {
  watch.refusesUnfocused = true;
  monitor.start();
  EXPECT_EQ(monitor.statusLine(),
            QStringLiteral("This desktop shows the clipboard only to the focused window"));
  watch.copy(QStringLiteral("http://a.example/ ") + QString(3000, u'x'));
  monitor.check();
  EXPECT_EQ(monitor.lastText().size(), 2000);
  EXPECT_EQ(monitor.statusLine(), QStringLiteral("Added 1:  http://a.example/"));
  // Of the 2000 characters kept, 18 are the address and its space. The other 1982 are the
  // description, which is cut again to 255.
  EXPECT_EQ(stored().at(0).Description, QString(255, u'x'));
}

}  // namespace
