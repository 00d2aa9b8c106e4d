// Real files from other projects (read from the shared corpus folder when it
// is there): each imports without a message, an HTML bookmark file adds one
// location per distinct address it holds that opens a page and fits its field,
// and a second import adds nothing.
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "transfer/ImportFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

QDir corpus() {
  return QDir(QStringLiteral(BRENVOLT_CORPUS));
}

// The distinct addresses of a file's HREF attributes, counted as the
// Locations key compares them, independently of the reader.
int distinctAddresses(const QString& file) {
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  const QString text = QString::fromLatin1(f.readAll());
  static const QRegularExpression href(QStringLiteral("HREF=\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
  QSet<QString> seen;
  for (auto it = href.globalMatch(text); it.hasNext();) {
    const QString address = it.next().captured(1).trimmed();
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
    storage.reset();
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    storage = makeStorage();
  }
};

TEST_F(CorpusImportTest, EveryBookmarkFileAddsEachDistinctAddressOnceAndNothingTheSecondTime) {
  const QStringList files =
      corpus().entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    freshStore();
    ASSERT_TRUE(addCategory(QStringLiteral("Corpus")));
    const QString file = corpus().filePath(name);
    importFile(file, DocumentType::Html, CategoryMethod::Selected, QStringLiteral("Corpus"));
    EXPECT_EQ(added, distinctAddresses(file));
    EXPECT_EQ(static_cast<int>(locations().size()), added);
    const JobResult again =
        importFile(file, DocumentType::Html, CategoryMethod::Selected, QStringLiteral("Corpus"));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(again.text, QStringLiteral("0 URL(s) imported."));
    messages.shown.clear();
  }
}

TEST_F(CorpusImportTest, EveryFileImportsByItsExtensionWithMakeBestGuessWithoutAMessage) {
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

}  // namespace
