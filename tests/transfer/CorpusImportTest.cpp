// Real files from other projects (read from the shared corpus folder when it
// is there): each imports without a message, an HTML bookmark file adds one
// location per distinct address it holds that opens a page and fits its field,
// and a second import adds nothing.
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "data/DayDate.h"
#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Runs the document import over a folder of bookmark files whose path is compiled in, and compares
// the stored locations with what the files hold. The first test works out the expected count with
// a regular expression of its own, the second lets the file extension choose the document type,
// and the third checks chosen records field by field. The first and third empty the store before
// each file, while the second lets the files pile up in one store and looks records up afterwards.
// Where the folder does not exist, SetUp skips the test before its body runs.
QDir corpus() {
  return QDir(QStringLiteral(BRENVOLT_CORPUS));
}

// The distinct addresses of a file's HREF attributes, counted as the
// Locations key compares them, independently of the reader.
int distinctAddresses(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  // Latin-1 turns each byte into one character, so the search for the ASCII attribute marks does
  // not depend on the character set of the file.
  const QString text = QString::fromLatin1(f.readAll());
  // Compiled once and shared by the calls. It takes what stands between double quotes, in either
  // case of HREF, and an empty value matches too but falls out at the colon test below.
  static const QRegularExpression href(QStringLiteral("HREF=\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
  QSet<QString> seen;
  for (auto it = href.globalMatch(text); it.hasNext();) {
    const QString address = it.next().captured(1).trimmed();
    // An address without a colon has no scheme, so "page.html" is not counted. The second test is
    // needed for a fragment such as "#a:b", which does hold a colon.
    if (!address.contains(QLatin1Char(':')) || address.startsWith(QLatin1Char('#'))) continue;
    // Firefox's queries, scripts and addresses longer than the field are passed over.
    if (address.startsWith(QLatin1String("place:"), Qt::CaseInsensitive) ||
        address.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) ||
        address.size() > 255)
      continue;
    seen.insert(address.toLower());
  }
  return static_cast<int>(seen.size());
}

class CorpusImportTest : public ImportFixture {
 protected:
  void SetUp() override {
    if (!corpus().exists()) GTEST_SKIP() << "no corpus at " << BRENVOLT_CORPUS;
  }
  void freshStore() {
    // The old storage is released before its files are deleted under it. The folder is then made
    // again at the same path, so the fixture's folder.path() still names an existing directory.
    storage.reset();
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    storage = makeStorage();
  }
};

TEST_F(CorpusImportTest, EveryBookmarkFileAddsEachDistinctAddressOnceAndNothingTheSecondTime) {
  // QDir matches name filters without regard to case unless told otherwise, so "LINKS.HTM" would
  // be taken as well.
  const QStringList files =
      corpus().entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    freshStore();
    ASSERT_TRUE(addCategory(QStringLiteral("Corpus")));
    const QString file = corpus().filePath(name);
    importFile(file, DocumentType::Html, CategoryMethod::Selected, QStringLiteral("Corpus"));
    EXPECT_EQ(added, distinctAddresses(file));
    // The store was empty before this file, so its number of rows must equal the number added.
    EXPECT_EQ(static_cast<int>(locations().size()), added);
    // The store is deliberately not renewed here: the addresses are already in it, which is what
    // makes the expected count 0.
    const JobResult again =
        importFile(file, DocumentType::Html, CategoryMethod::Selected, QStringLiteral("Corpus"));
    EXPECT_EQ(added, 0);
    // Just the start is compared, because the text can go on with a count of what was passed over.
    EXPECT_TRUE(again.text.startsWith(QStringLiteral("0 URL(s) imported.")))
        << again.text.toStdString();
    messages.shown.clear();
  }
}

TEST_F(CorpusImportTest, EveryFileImportsByItsExtensionWithMakeBestGuessWithoutAMessage) {
  // One store takes the files in turn, without freshStore between them, so the look-ups after the
  // loop can find a record from whichever file held it.
  for (const QString& name : corpus().entryList(QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    const QString file = corpus().filePath(name);
    const JobResult r = importFile(file, documentTypeOfFileName(file));
    EXPECT_TRUE(r.ok());
    messages.shown.clear();
  }
  // Titles and folders arrive whole and decoded.
  auto byAddress = [&](const QString& address) {
    for (const auto& r : locations())
      if (r.Location == address) return r;
    // An address that was not stored gives an empty record, so the comparisons below fail and show
    // an empty value.
    return LocationRecord{};
  };
  EXPECT_EQ(
      byAddress(QStringLiteral("https://redditblog.com/2016/09/20/amp-and-reactredux/")).Category,
      QStringLiteral("Archive"));
  EXPECT_EQ(byAddress(QStringLiteral("https://www.20minutes.fr/high-tech/"
                                     "2077615-20170531-quoi-exactement-tweet-covfefe-donald-trump-"
                                     "persiste-signe"))
                .Description,
            QStringLiteral("Dis donc Donald Trump, c'est quoi exactement «covfefe»?"));
  EXPECT_EQ(byAddress(QStringLiteral("https://en.wikipedia.org/wiki/Main_Page")).Category,
            QStringLiteral("doc"));
}

// What four of the files hold beyond addresses and titles: notes over several
// lines, folder notes, visits, tags, a declared character set, Firefox queries.
TEST_F(CorpusImportTest, NotesVisitsTagsCharacterSetsAndQueriesArriveAsTheFilesHoldThem) {
  struct Case {
    const char* file;
    const char* address;
    // A function per case lets each one look at different fields of its record.
    std::function<void(const LocationRecord&)> check;
  };
  const Case cases[] = {
      {"shaarli_multiline-dd.htm", "http://multi.li.ne/1",
       [](const LocationRecord& r) {
         EXPECT_EQ(r.SiteInfo, QStringLiteral("List:\n- item1\n- item2\n- item3"));
         EXPECT_EQ(r.Comments, QStringLiteral("Tags: multi"));
       }},
      {"shaarli_multiline-dd.htm", "http://multi.li.ne/3",
       [](const LocationRecord& r) {
         EXPECT_TRUE(r.SiteInfo.endsWith(QStringLiteral("\n\nParagraph\nnumber\ntwo.")))
             << r.SiteInfo.toStdString();
       }},
      {"netscape-4_bookmarks_dd-descriptions.html", "http://www.npr.org/",
       [](const LocationRecord& r) {
         // 28 September 1999, 04:47 UTC: the day it was where the import runs.
         EXPECT_EQ(r.LastVisit, dayNumber(QDateTime::fromSecsSinceEpoch(938494054).date()));
         EXPECT_EQ(r.Category, QStringLiteral("Public radio"));
       }},
      {"ie4-mac_favorites_x-mac-roman.html", "http://www.firstib.com/",
       [](const LocationRecord& r) {
         // The closing ä lies outside ASCII, so it is the character that shows whether the
         // declared character set was used.
         EXPECT_EQ(r.Description,
                   QStringLiteral("First Internet Bank - Online Banking, Checking,ä"));
       }},
      {"firefox-2016_nested_place-uris_icons.htm",
       "http://www.commitstrip.com/en/2016/02/10/true-story-one-code-review-too-many/",
       [](const LocationRecord& r) {
         EXPECT_EQ(r.Comments, QStringLiteral("Tags: webcomic, commit, code, review, dev"));
         EXPECT_EQ(r.SiteInfo,
                   QStringLiteral("The blog relating the daily life of web agency developers"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString file = corpus().filePath(QString::fromLatin1(c.file));
    // A corpus that lacks the file passes over the case instead of failing it.
    if (!QFile::exists(file)) continue;
    // The first two cases read the same file, so without a fresh store the second would import
    // nothing new.
    freshStore();
    const JobResult r = importFile(file, DocumentType::Html);
    ASSERT_TRUE(r.ok());
    const LocationRecord found = locationNamed(QString::fromLatin1(c.address));
    // Stops here when the address is missing, before the check compares the fields of an empty
    // record.
    ASSERT_FALSE(found.Location.isEmpty()) << c.address;
    c.check(found);
    // The queries are not stored but are still counted in the closing words of the result text.
    if (QLatin1String(c.file).startsWith(QLatin1String("firefox-2016"))) {
      EXPECT_TRUE(r.text.endsWith(QStringLiteral(" 3 passed over: 3 Firefox queries.")))
          << r.text.toStdString();
    }
    if (QLatin1String(c.file).startsWith(QLatin1String("netscape-4_"))) {
      // The note of a folder becomes the Description of the category with the folder's name, its
      // paragraphs parted by an empty line.
      const QString note = category(QStringLiteral("Public radio"))->Description;
      EXPECT_TRUE(note.startsWith(QStringLiteral("Public radio's roots go deep")));
      EXPECT_TRUE(note.contains(QStringLiteral("\n\nIn 1967, Congress passed")));
    }
  }
}

}  // namespace
