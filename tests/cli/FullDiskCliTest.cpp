// brenvolt-cli on a disk that runs full (each file limited in size, FileSizeLimit.h): an
// import, an export and a report fail with a message, leave the store as it was (`check`
// passes, nothing of the import is kept) and the earlier output file whole; once there is
// room again the same command does its work. The INI files (settings, window placements)
// keep their old contents when a save finds no room, and save once there is room again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fakes/CliRunner.h"
#include "fakes/FileSizeLimit.h"
#include "platform/IniFile.h"

using namespace bv;
using namespace bv::test;

namespace {

class FullDiskCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QByteArray pages;
    for (int i = 0; i < 20000; ++i)
      pages += "https://p" + QByteArray::number(i) + ".example/ A page with a longer text " +
               QByteArray::number(i) + "\n";
    write(file("pages.txt"), pages);
    QDir().mkpath(home());
    ASSERT_EQ(cli({"category", "add", "Pages"}).status, 0);
    ASSERT_EQ(cli({"add", "https://first.example/", "--category", "Pages"}).status, 0);
  }
  QString home() const { return dir.filePath(QStringLiteral("home")); }
  QString file(const QString& name) const { return dir.filePath(name); }
  CliRun cli(const QStringList& args, qint64 limit = -1) {
    CliCall call{home(), dir.filePath(QStringLiteral("config"))};
    call.fileSizeLimit = limit;
    return runCli(args, call);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  int locations() { return int(cli({"list"}).out.count(u'\n')); }
  QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir dir;
};

TEST_F(FullDiskCliTest, AnImportWithoutRoomKeepsNothingAndWorksOnceThereIsRoom) {
  const qint64 size = QFileInfo(home() + "/URLDATA.db").size();
  const CliRun full = cli({"import", file("pages.txt"), "--category", "Pages"}, size + 64 * 1024);
  EXPECT_EQ(full.status, 1) << full.out.toStdString();
  EXPECT_FALSE(full.err.trimmed().isEmpty());
  EXPECT_EQ(cli({"check"}).status, 0);
  EXPECT_EQ(locations(), 1);
  EXPECT_EQ(cli({"import", file("pages.txt"), "--category", "Pages"}).out,
            "20000 URL(s) imported.\n");
  EXPECT_EQ(locations(), 20001);
}

// An export, a report and a backup that outgrow the room left, early in the run or only with their
// last bytes: the file there before stays.
TEST_F(FullDiskCliTest, AnExportOrReportWithoutRoomLeavesTheOldFileAndWorksOnceThereIsRoom) {
  ASSERT_EQ(cli({"import", file("pages.txt"), "--category", "Pages"}).status, 0);
  struct Case {
    QStringList args;
    QString out;
  };
  for (const Case& c : {Case{{"export", file("out.csv"), "--type", "csv"}, file("out.csv")},
                        Case{{"export", file("out.htm"), "--type", "table"}, file("out.htm")},
                        Case{{"export", file("out.jsonl"), "--type", "jsonl"}, file("out.jsonl")},
                        Case{{"print", file("out.pdf"), "--report", "location"}, file("out.pdf")},
                        Case{{"backup", file("out.tar")}, file("out.tar")}}) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    ASSERT_EQ(cli(c.args).status, 0);
    const qint64 whole = QFileInfo(c.out).size();
    for (const qint64 limit : {qint64(64 * 1024), whole - 100}) {
      SCOPED_TRACE(limit);
      const QByteArray old = "the file as it was\n";
      write(c.out, old);
      const QStringList before = files();
      const CliRun full = cli(c.args, limit);
      EXPECT_NE(full.status, 0) << full.out.toStdString();
      EXPECT_FALSE(full.err.trimmed().isEmpty());
      EXPECT_EQ(read(c.out), old);
      EXPECT_EQ(files(), before);  // no piece of the new file left beside it
    }
    EXPECT_EQ(cli({"check"}).status, 0);
    const CliRun room = cli(c.args);
    EXPECT_EQ(room.status, 0) << room.err.toStdString();
    EXPECT_EQ(QFileInfo(c.out).size(), whole);
  }
}

TEST_F(FullDiskCliTest, AnIniFileSavedWithoutRoomKeepsItsOldContents) {
  const QString path = file("POSITION.INI");
  {
    auto ini = openIniFile(path);
    ini->setValue("Browser", "Position", "10,20,300,400");
    ASSERT_TRUE(ini->save());
  }
  const QByteArray old = read(path);
  auto ini = openIniFile(path);
  ini->setValue("Browser", "Columns", QString(8192, u'c'));
  const QStringList before = files();
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(ini->save());
  }
  EXPECT_EQ(read(path), old);
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(ini->save());
  EXPECT_EQ(openIniFile(path)->value("Browser", "Columns").size(), 8192);
}

}  // namespace
