/*
 * Checks what capture() makes of the windows of a fake desktop: which texts count as addresses,
 * which title goes with each and in what order they are listed. Each test sets up windows as a
 * title with its texts and compares the resulting pick list; the last one turns a captured entry
 * into a location record.
 */
#include <gtest/gtest.h>

#include "fakes/FakeDesktopWindows.h"
#include "locations/BrowserCapture.h"

namespace bv {
namespace {

using test::FakeDesktopWindows;

// The pick list as "URL | TITLE" lines, in its order.
std::string entries(FakeDesktopWindows& desktop) {
  QStringList out;
  for (const CapturedWindow& e : capture(desktop).pickList) out << e.URL + " | " + e.TITLE;
  return out.join('\n').toStdString();
}

// The windows come in the opposite order to the expected list, and "Back" and "Done" give no
// entry.
TEST(BrowserCapture, ListsEachAddressOnceInOrderOfTheAddresses) {
  FakeDesktopWindows desktop;
  desktop.window("Zebra page - Browser", {"Back", "https://zebra.example/", "Done"})
      .window("Apple page - Browser", {"https://apple.example/"});
  EXPECT_EQ(entries(desktop),
            "https://apple.example/ | Apple page - Browser\n"
            "https://zebra.example/ | Zebra page - Browser");
}

// For bare.example the first title is the address itself, so "Named" replaces it; "Later" comes
// too late to replace "Named".
TEST(BrowserCapture, KeepsTheFirstTitleOfAnAddressUnlessThatTitleWasTheAddress) {
  FakeDesktopWindows desktop;
  desktop.window("First - Browser", {"http://same.example/"})
      .window("Second - Browser", {"http://same.example/"})
      .window("http://bare.example/", {"http://bare.example/"})
      .window("Named - Browser", {"http://bare.example/"})
      .window("Later - Browser", {"http://bare.example/"});
  EXPECT_EQ(entries(desktop),
            "http://bare.example/ | Named - Browser\n"
            "http://same.example/ | First - Browser");
}

TEST(BrowserCapture, TakesOnlyTextsWithAMarkerInSmallLetters) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"http://a.example/", true},
      {"ftp://files.example/", true},
      {"www.example.com", true},
      {"see https://x.example now", true},
      {"HTTP://LOUD.EXAMPLE/", false},
      {"FTP://FILES.EXAMPLE/", false},
      {"WWW.EXAMPLE.COM", false},
      {"mailto:someone@example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeDesktopWindows desktop;
    desktop.window("Browser", {c.text});
    EXPECT_EQ(capture(desktop).pickList.size(), c.taken ? 1u : 0u);
  }
}

// Both passed-over windows hold a text with a marker, so only their titles can keep them out.
TEST(BrowserCapture, NeverReadsTheFrameNorAWindowWithoutATitle) {
  FakeDesktopWindows desktop;
  desktop.window(kOwnFrameTitle, {"http://frame.example/"})
      .window("", {"http://untitled.example/"})
      .window("Brenvolt 2000 - notes", {"http://other.example/"});
  EXPECT_EQ(entries(desktop), "http://other.example/ | Brenvolt 2000 - notes");
}

// The long address has 320 characters and loses its last 66. Each control character becomes a
// blank, and one at the end stays as a blank.
TEST(BrowserCapture, ReadsTextsAndTitlesAsAtMost254CharactersWithoutControls) {
  const QString longUrl = "http://long.example/" + QString(300, 'p');
  FakeDesktopWindows desktop;
  desktop.window(QString(300, 't'), {longUrl}).window("Tab\there\x1b[2J", {"http://x.example/\n"});
  const Capture c = capture(desktop);
  ASSERT_EQ(c.pickList.size(), 2u);
  EXPECT_EQ(c.pickList[0].URL, longUrl.left(254));
  EXPECT_EQ(c.pickList[0].TITLE, QString(254, 't'));
  EXPECT_EQ(c.pickList[1].URL, "http://x.example/ ");
  EXPECT_EQ(c.pickList[1].TITLE, "Tab here [2J");
  EXPECT_EQ(c.pickList[0].source, "fake");
}

// Either source alone is enough to see by; only one of the four combinations is blind.
TEST(BrowserCapture, IsBlindWithoutTheAccessibilityBusAndWithoutASessionFile) {
  FakeDesktopWindows desktop;
  for (bool bus : {false, true})
    for (bool session : {false, true}) {
      desktop.desktop.accessibilityOn = bus;
      desktop.desktop.sessionFileFound = session;
      EXPECT_EQ(capture(desktop).blind, !bus && !session) << bus << session;
    }
}

// The title of 120 characters is cut to 100 for the description.
TEST(BrowserCapture, FilesAnEntryAsTheWizardWould) {
  const LocationRecord r =
      capturedLocation({"http://filed.example/", QString(120, 'd'), "fake"}, "News");
  EXPECT_EQ(r.Location, "http://filed.example/");
  EXPECT_EQ(r.Description, QString(100, 'd'));
  EXPECT_EQ(r.Category, "News");
  EXPECT_EQ(r.Keyword, "http");
}

}  // namespace
}  // namespace bv
