// In a folder without write access the command line still reads every table
// (after saying that it could not get write access), and a write is refused
// without changing a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// The command line runs as a separate process and meets the folder only through its permissions,
// so these helpers change and compare real files.
class ReadOnlyFolderTest : public StoreFixture {
 protected:
  // Runs brenvolt-cli as a user without write access (root may write anywhere, so root runs it
  // as nobody).
  CliRun cli(const QStringList& args) {
    CliCall call{folder.path()};
    call.asNobody = true;
    return runCli(args, call);
  }
  QByteArray digests() {
    QByteArray all;
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files)) {
      QFile f(path(name));
      f.open(QIODevice::ReadOnly);
      // The name goes in with the hash, so a file that was added or renamed shows as well as
      // changed content. QDir lists by name, which keeps two runs comparable.
      all += name.toUtf8() + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return all;
  }
  void setWritable(bool writable) {
    const auto file = writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                               : QFile::ReadOwner | QFile::ReadOther;
    for (const auto& name : QDir(folder.path()).entryList(QDir::Files))
      QFile::setPermissions(path(name), file);
    // A folder needs the execute right to be entered at all. Without the write right no new file,
    // such as a journal, can be made in it.
    QFile::setPermissions(folder.path(), file | QFile::ExeOwner | QFile::ExeOther);
  }
  // Runs after a failed assertion too, so the temporary folder can be removed again.
  void TearDown() override { setWritable(true); }
};

TEST_F(ReadOnlyFolderTest, ListsEveryTableAndRefusesWrites) {
  ASSERT_TRUE(addCategory(QStringLiteral("News"), QStringLiteral("daily")));
  ASSERT_TRUE(addLocation(QStringLiteral("https://lwn.net/"), QStringLiteral("News"),
                          QStringLiteral("LWN")));
  {
    CatHTMLFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    CatHTMLRecord h{QStringLiteral("News"), html::kBeforeCategory, QStringLiteral("<hr>")};
    ASSERT_TRUE(f.insert(h));
  }
  // Closed before the rights are taken away and the digests made, so the test's own connection
  // cannot change a file later.
  storage.reset();
  setWritable(false);
  const QByteArray before = digests();

  const CliRun list = cli({QStringLiteral("list")});
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  // The line ends in a tab because the last of its five fields is empty.
  EXPECT_EQ(list.out, QStringLiteral("LWN\thttps://lwn.net/\tNews\t0\t\n"));
  // The notice goes to the error output, which leaves the records on the standard output
  // undisturbed.
  EXPECT_TRUE(list.err.contains(
      QStringLiteral("Could not get write access to URLDATA.db so trying read-only.")))
      << list.err.toStdString();
  EXPECT_FALSE(list.err.contains(QStringLiteral("File Access Error"))) << list.err.toStdString();
  const CliRun categories = cli({QStringLiteral("categories")});
  EXPECT_EQ(categories.status, 0) << categories.err.toStdString();
  EXPECT_EQ(categories.out, QStringLiteral("News\tdaily\n"));
  const CliRun fragments = cli({QStringLiteral("fragments")});
  EXPECT_EQ(fragments.status, 0) << fragments.err.toStdString();
  EXPECT_EQ(fragments.out, QStringLiteral("News\tBefore Category\t<hr>\n"));

  const CliRun add =
      cli({QStringLiteral("category"), QStringLiteral("add"), QStringLiteral("More")});
  EXPECT_EQ(add.status, 1);
  EXPECT_TRUE(add.err.contains(QStringLiteral("Access Denied"))) << add.err.toStdString();
  // Covers all four runs, so the three reads must have left the files alone too.
  EXPECT_EQ(digests(), before);
}

}  // namespace
