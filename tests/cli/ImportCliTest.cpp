// brenvolt-cli import: the count line, the category option, unreadable files,
// and a kill in the middle of a large import.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "data/FileManager.h"
#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Checks what import prints and what it leaves in the store. The tests write an input file into
// the fixture's folder, release the fixture's storage, run the command on that same folder, and
// read the result back with `list`. The kill test instead starts the program through QProcess,
// because it needs the process in hand to end it, and then makes a new storage to look at the
// records directly.
class ImportCliTest : public StoreFixture {
 protected:
  using Run = CliRun;
  // Names the same home and config folders as cli(), so a process started by hand works on the
  // same store. The inserts replace values inherited from the shell, which keeps a developer's own
  // BRENVOLT_HOME out of the test.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRENVOLT_HOME"), folder.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("BRENVOLT_PASSPHRASE"), kTestPassphrase);
    return env;
  }
  Run cli(const QStringList& args) {
    return runCli(args, CliCall{folder.path(), folder.filePath(QStringLiteral("config"))});
  }
  QString write(const QString& name, const QByteArray& content) {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  }
  // Needs a live storage: after storage.reset() it may be called only once makeStorage() has
  // filled the pointer again.
  qint64 locationCount() {
    LocationsFile f(*storage, messages);
    EXPECT_EQ(f.open(), kOpened);
    return f.records();
  }
};

const QByteArray kBookmarks =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    "<DT><H3>Reading</H3>\n<DL><p>\n<DT><A HREF=\"https://r.example/\">R</A>\n</DL><p>\n"
    "<DT><A HREF=\"https://top.example/\">Top</A>\n</DL><p>\n";

TEST_F(ImportCliTest, ImportsByTheExtensionAndCountsAlsoNothing) {
  storage.reset();
  const QString file = write(QStringLiteral("bookmarks.html"), kBookmarks);
  Run r = cli({QStringLiteral("import"), file});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("2 URL(s) imported.\n"));
  EXPECT_EQ(r.err, QString());
  r = cli({QStringLiteral("import"), file});
  EXPECT_EQ(r.out, QStringLiteral("0 URL(s) imported.\n"));
  r = cli({QStringLiteral("list"), QStringLiteral("--order"), QStringLiteral("Location")});
  // The link inside the Reading folder takes that folder's name as its category; the one outside
  // it falls under the page's H1 heading, Bookmarks.
  EXPECT_EQ(r.out, QStringLiteral("R\thttps://r.example/\tReading\t0\thttps\n"
                                  "Top\thttps://top.example/\tBookmarks\t0\thttps\n"));
  // As text, the same file gives its addresses up to the closing quote.
  r = cli({QStringLiteral("import"), file, QStringLiteral("--type"), QStringLiteral("text")});
  // Zero shows that the text reader found the same two addresses, which are already stored. Had it
  // read on past the closing quote, the addresses would differ and be counted as new.
  EXPECT_EQ(r.out, QStringLiteral("0 URL(s) imported.\n"));
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("config/brenvolt/BRENVOLT.INI"))));
}

TEST_F(ImportCliTest, FolderPathFilesUnderTheFolderPath) {
  storage.reset();
  const QString file =
      write(QStringLiteral("nested.html"),
            "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks</H1>\n<DL><p>\n"
            "<DT><H3>Company</H3>\n<DL><p>\n<DT><H3>Country Specific</H3>\n<DL><p>\n"
            "<DT><A HREF=\"https://c.example/\">C</A>\n</DL><p>\n</DL><p>\n"
            "<DT><A HREF=\"place:sort=8\">Recent</A>\n</DL><p>\n");
  Run r = cli({QStringLiteral("import"), file, QStringLiteral("--folder-path")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // The place: link is counted as passed over and not imported, so only C is left. Its nested
  // folders become one category, joined by a colon and a space.
  EXPECT_EQ(r.out, QStringLiteral("1 URL(s) imported. 1 passed over: 1 Firefox query.\n"));
  r = cli({QStringLiteral("list")});
  EXPECT_EQ(r.out, QStringLiteral("C\thttps://c.example/\tCompany: Country Specific\t0\thttps\n"));
}

TEST_F(ImportCliTest, TheCategoryMustExistBeforeAnythingIsRead) {
  const QString file = write(QStringLiteral("list.txt"), "http://a.example/\n");
  ASSERT_TRUE(addCategory(QStringLiteral("Kept")));
  storage.reset();
  Run r =
      cli({QStringLiteral("import"), file, QStringLiteral("--category"), QStringLiteral("Nope")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            QStringLiteral("Field contents error: The value of Category must be found in the "
                           "Categories file.\n"));
  // The name matches without regard to case, and the record takes the stored spelling, Kept. The
  // list below holds this one location, so the refused run above added nothing.
  r = cli({QStringLiteral("import"), file, QStringLiteral("--category"), QStringLiteral("kept")});
  EXPECT_EQ(r.status, 0);
  r = cli({QStringLiteral("list")});
  EXPECT_EQ(r.out, QStringLiteral("\thttp://a.example/\tKept\t0\thttp\n"));
}

TEST_F(ImportCliTest, AnUnreadableFileOrAnUnknownTypeIsRefused) {
  storage.reset();
  Run r = cli({QStringLiteral("import"), path(QStringLiteral("absent.htm"))});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("File Access Error: File (%1) could not be opened.")
                                   .arg(path(QStringLiteral("absent.htm")))))
      << r.err.toStdString();
  EXPECT_EQ(r.out, QString());
  // The file is still missing, yet the status is 2 and not 1: the unknown type is refused ahead of
  // the file error.
  r = cli({QStringLiteral("import"), path(QStringLiteral("absent.htm")), QStringLiteral("--type"),
           QStringLiteral("pdf")});
  EXPECT_EQ(r.status, 2);
}

TEST_F(ImportCliTest, AKillInTheMiddleOfALargeImportLeavesWholeRecordsOnly) {
  QByteArray doc = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<H1>Bookmarks</H1>\n<DL><p>\n";
  for (int folder = 0; folder < 100; ++folder) {
    doc += "<DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n<DL><p>\n";
    // Numbering by folder * 1000 + i makes the 100,000 addresses distinct, so none is dropped as a
    // duplicate and a finished import must count exactly 100000.
    for (int i = 0; i < 1000; ++i)
      doc += "<DT><A HREF=\"https://site" + QByteArray::number(folder * 1000 + i) +
             ".example/page\" ADD_DATE=\"1\">Site number " + QByteArray::number(i) + "</A>\n";
    doc += "</DL><p>\n";
  }
  const QString file = write(QStringLiteral("large.html"), doc + "</DL><p>\n");
  storage.reset();
  QProcess p;
  p.setProcessEnvironment(environment());
  p.start(QStringLiteral(BRENVOLT_CLI), {QStringLiteral("import"), file});
  ASSERT_TRUE(p.waitForStarted());
  // How far the import gets in this fixed time depends on the machine. The check below therefore
  // accepts both outcomes, nothing stored or the full 100000, but no number in between.
  QThread::msleep(400);
  p.kill();
  // The process must be gone before the store is opened again, or the count could be taken while
  // it still runs.
  p.waitForFinished();
  storage = makeStorage();
  const qint64 n = locationCount();
  EXPECT_TRUE(n == 0 || n == 100000) << n;
  LocationsFile f(*storage, messages);
  f.open();
  qint64 whole = 0;
  // Walks the records by the location key and adds 1 for each that has an expected address and an
  // existing category. The sum must equal records(), so a damaged record, or one the key does not
  // reach, fails the test.
  f.scan(KeyRange{QStringLiteral("K_Location")}, nullptr, [&](LocationRecord&& r) {
    whole += r.Location.startsWith(QLatin1String("https://site")) && f.categoryExists(r.Category);
    return true;
  });
  EXPECT_EQ(whole, n);
}

}  // namespace
