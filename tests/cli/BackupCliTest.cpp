// brenvolt-cli's whole-database moves, run as the real program: export --type jsonl read back
// by import (known by its extension) into an empty folder, and backup then restore; a folder
// without data is not backed up, and a restore that fails says so and changes nothing.
#include <gtest/gtest.h>

#include <QDir>

#include "fakes/CliRunner.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// Each test names its databases by folder: every name becomes a separate home under one temporary
// root, so "a" and "b" share no data, and the root goes away with the test.
class BackupCliTest : public ::testing::Test {
 protected:
  QString home(const char* name) {
    const QString path = QDir(root.path()).filePath(QString::fromLatin1(name));
    QDir().mkpath(path);
    return path;
  }
  // Makes the home folder before the run, so naming a new folder is enough to start from an empty
  // one. The homes share one "cfg" path beside them.
  CliRun cli(const char* folder, const QStringList& args) {
    return runCli(args, CliCall{home(folder), QDir(root.path()).filePath(QStringLiteral("cfg"))});
  }
  // Gives a path without creating anything, which lets a test check afterwards that no file was
  // written there.
  QString file(const char* name) const {
    return QDir(root.path()).filePath(QString::fromLatin1(name));
  }
  QTemporaryDir root;
};

TEST_F(BackupCliTest, AWholeDatabaseMovesAsJsonLinesAndComesBackFromABackup) {
  ASSERT_EQ(cli("a", {"category", "add", "News", "--description", "d"}).status, 0);
  ASSERT_EQ(cli("a", {"add", "https://a.example/", "--category", "News", "--password", "pw",
                      "--custom2", "two", "--rating", "4"})
                .status,
            0);
  ASSERT_EQ(
      cli("a", {"fragment", "add", "News", "--type", "Before Category", "--html", "<hr>"}).status,
      0);
  // Passwords are asked for here because the listings compared below show them; one lost on the
  // way would appear as a difference.
  const CliRun exported =
      cli("a", {"export", file("all.jsonl"), "--type", "jsonl", "--show-passwords"});
  ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
  // The count is of URLs: the category and the fragment travel in the same file but do not add to
  // it.
  EXPECT_EQ(exported.out, "1\n");
  const CliRun imported = cli("b", {"import", file("all.jsonl")});
  ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
  EXPECT_EQ(imported.out, "1 URL(s) imported.\n");
  for (const char* listing : {"list", "categories", "fragments"}) {
    QStringList args{QString::fromLatin1(listing), "--json"};
    if (args[0] == "list") args << "--show-passwords";
    EXPECT_EQ(cli("b", args).out, cli("a", args).out) << listing;
  }

  const CliRun backedUp = cli("a", {"backup", file("a.tar")});
  ASSERT_EQ(backedUp.status, 0) << backedUp.err.toStdString();
  // Deleting the one URL makes "a" differ from its backup, so the restore has something to bring
  // back. The imported copy in "b" still holds it and serves as the expected result.
  ASSERT_EQ(cli("a", {"delete", "https://a.example/"}).status, 0);
  const CliRun restored = cli("a", {"restore", file("a.tar")});
  ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
  EXPECT_EQ(restored.out, file("a.tar") + " restored.\n");
  EXPECT_EQ(cli("a", {"list", "--json", "--show-passwords"}).out,
            cli("b", {"list", "--json", "--show-passwords"}).out);
}

TEST_F(BackupCliTest, NoDataIsNotBackedUpAndAFailedRestoreChangesNothing) {
  const CliRun empty = cli("empty", {"backup", file("e.tar")});
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(empty.err.contains("nothing to back up")) << empty.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(file("e.tar")));

  // A category gives the database something to lose before the restore is tried with a file that
  // does not exist.
  ASSERT_EQ(cli("a", {"category", "add", "Kept"}).status, 0);
  const CliRun missing = cli("a", {"restore", file("missing.tar")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains("was not restored")) << missing.err.toStdString();
  // The name, a tab and an empty description: the category is as it was before the failed restore.
  EXPECT_EQ(cli("a", {"categories"}).out, "Kept\t\n");
}

}  // namespace
