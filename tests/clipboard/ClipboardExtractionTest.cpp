// The locations found in copied texts: plain sentences, "www." hosts, HTML
// links under bookmark-folder headings, and the ends of plain addresses.
#include <gtest/gtest.h>

#include "clipboard/ClipboardExtraction.h"
#include "data/Records.h"
#include "fakes/QtPrinters.h"

using namespace bv;

namespace bv {
// GoogleTest finds it through the argument's namespace; static, as it is this file's alone.
static void PrintTo(const ClippedLocation& f, std::ostream* os) {
  *os << '{' << f.location.toStdString() << " | " << f.description.toStdString() << " | "
      << f.category.toStdString() << " | " << f.siteInfo.toStdString() << '}';
}
}  // namespace bv

namespace {

ClippedLocation at(const char* location, const char* description = "",
                   const char* category = "Clipboard", const char* siteInfo = "") {
  return {QString::fromUtf8(location), QString::fromUtf8(description), QString::fromUtf8(category),
          QString::fromUtf8(siteInfo)};
}

struct Case {
  const char* name;
  const char* text;
  std::vector<ClippedLocation> found;
};

class ClipboardExtraction : public ::testing::TestWithParam<Case> {};

TEST_P(ClipboardExtraction, FindsTheLocationsOfTheText) {
  EXPECT_EQ(findLocations(QString::fromUtf8(GetParam().text)), GetParam().found);
}

const Case kCases[] = {
    {"TwoAddressesInASentence",
     "Visit http://a.example/ today and http://b.example/ tomorrow",
     {at("http://a.example/", "today and http://b.example/ tomorrow"),
      at("http://b.example/", "tomorrow")}},
    {"WwwHost", "www.example.org", {at("http://www.example.org")}},
    {"WwwHostInASentence", "go to www.example.org now", {at("http://www.example.org", "now")}},
    {"PlainAddressAlone", "http://x.example/", {at("http://x.example/")}},
    {"NothingToFind", "no address in here, just words", {}},
    {"LinkWithSiteInfo",
     "<a href=\"http://x.example/page\">The page</a> a fine site",
     {at("http://x.example/page", "The page", "Clipboard", "a fine site")}},
    {"RelativeLinkIsSkipped",
     "<a href=\"page.html\">Here</a><a href=\"http://x.example/\">There</a>",
     {at("http://x.example/", "There")}},
    {"BookmarkFolderHeadingThenALink",
     "<DT><H3 ADD_DATE=\"1600000000\">Linux News</H3>\n<DL><p>\n"
     "<DT><A HREF=\"https://lwn.net/\" ADD_DATE=\"1\">LWN</A>",
     {at("https://lwn.net/", "LWN", "Linux News")}},
    {"HeadingOfOneDigit",
     "<h2>Tools</h2><a href=\"http://t.example/\">T</a>",
     {at("http://t.example/", "T", "Tools")}},
    {"HorizontalRuleIsNoHeading",
     "<hr><a href=\"http://x.example/\">X</a>",
     {at("http://x.example/", "X")}},
    {"HeadingWithOtherAttributesIsNoHeading",
     "<h3 class=\"x\">Not a folder</h3><a href=\"http://x.example/\">X</a>",
     {at("http://x.example/", "X")}},
    {"MarkedLocationIsKept", "<a href=\"#top:\">Top</a>", {at("#top:", "Top")}},
    // Mends: https is a scheme of its own.
    {"HttpsAddress", "https://www.example.org", {at("https://www.example.org")}},
    {"HttpsBeforeHttp",
     "https://s.example/ and http://p.example/",
     {at("https://s.example/", "and http://p.example/"), at("http://p.example/")}},
    // The earliest scheme starts the next location; "www." only when no scheme is left.
    {"MailtoBeforeHttp",
     "mailto:a@example.org or http://b.example/",
     {at("mailto:a@example.org", "or http://b.example/"), at("http://b.example/")}},
    {"WwwAfterTheSchemes",
     "ftp://f.example/ then www.w.example",
     {at("ftp://f.example/", "then www.w.example"), at("http://www.w.example")}},
    {"WwwBeforeASchemeIsCutAway", "www.w.example then ftp://f.example/", {at("ftp://f.example/")}},
    // A plain address ends at white space, a comma or "<".
    {"AddressesOnTwoLines",
     "http://a.example/\nhttp://b.example/",
     {at("http://a.example/", "http://b.example/"), at("http://b.example/")}},
    {"AddressThenTab", "http://a.example/\tA", {at("http://a.example/", "A")}},
    {"AddressThenComma", "http://x.example/, more", {at("http://x.example/", "more")}},
    {"AddressThenTag", "http://x.example/<br>next line", {at("http://x.example/", "next line")}},
    // In plain text, a tag after the next address does not cut that address away.
    {"TagAfterTheNextAddress",
     "http://a.example/ and http://b.example/ <b>bold</b>",
     {at("http://a.example/", "and http://b.example/ <b>bold</b>"),
      at("http://b.example/", "bold</b>")}},
    // A heading names the category of every link after it, up to the next heading.
    {"HeadingCoversEveryLinkUntilTheNext",
     "<H3 ADD_DATE=\"1\">A</H3><A HREF=\"http://a1.example/\">A1</A>"
     "<A HREF=\"http://a2.example/\">A2</A><H3 ADD_DATE=\"2\">B</H3>"
     "<A HREF=\"http://b1.example/\">B1</A>",
     {at("http://a1.example/", "A1", "A"), at("http://a2.example/", "A2", "A"),
      at("http://b1.example/", "B1", "B")}},
    {"RuleBeforeTheHeadingDoesNotHideIt",
     "<hr><h1>Found</h1><a href=\"http://x.example/\">X</a>",
     {at("http://x.example/", "X", "Found")}},
    // One-line fields: line breaks and tabs inside a description become spaces.
    {"DescriptionOnTwoLines",
     "<a href=\"http://x.example/\">Two\r\nlines\tand a tab</a>",
     {at("http://x.example/", "Two  lines and a tab")}},
    {"HeadingOnTwoLines",
     "<h3>Linux\nNews</h3><a href=\"http://x.example/\">X</a>",
     {at("http://x.example/", "X", "Linux News")}},
    {"HrefWithoutQuotesIsPassedOver", "<a href=>no address</a>", {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardExtraction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardExtractionCut, AnAddressRunningIntoTheCutIsLeftOut) {
  const QString text = QString(1980, u' ') + QStringLiteral("http://a-long-host.example/");
  const QString cut = cutClipboardText(text);
  EXPECT_EQ(cut.size(), kClipboardTextWidth);
  EXPECT_TRUE(findLocations(cut, true).empty());
  // The same text, not cut, ends the address with the text.
  ASSERT_EQ(findLocations(text).size(), 1u);
  EXPECT_EQ(findLocations(text).front().location, QStringLiteral("http://a-long-host.example/"));
}

}  // namespace

namespace {

// A heading and a link text that no "</a>" ends, longer than their fields,
// come out cut to the widths the location table gives them.
TEST(ClipboardExtractionCut, HeadingAndTextAreCutToTheirFieldWidths) {
  const bv::TableDesc& t = bv::LocationRecord::table();
  const QString text = QStringLiteral("<h3>%1</h3><a href=\"http://x.example/\">%2")
                           .arg(QString(300, u'h'), QString(300, u'd'));
  const auto found = findLocations(text);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].category.size(), t.field(QStringLiteral("Category")).width);
  EXPECT_EQ(found[0].description.size(), t.field(QStringLiteral("Description")).width);
}

}  // namespace
