#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

struct CliRun {
  int status;
  QString out, err;
};

class CliTest : public StoreFixture {
 protected:
  CliRun cli(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRENVOLT_HOME"), folder.path());
    env.insert(QStringLiteral("BRENVOLT_PASSPHRASE"), kTestPassphrase);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BRENVOLT_CLI), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }
};

TEST_F(CliTest, ListsLocationsOfTheFixtureInKeyOrderAndAsJson) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://b.example"), QStringLiteral("News"),
                          QStringLiteral("Beta")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://a.example"), QStringLiteral("News"),
                          QStringLiteral("Zeta")));
  storage.reset();

  CliRun byDescription = cli({QStringLiteral("list")});
  EXPECT_EQ(byDescription.status, 0) << byDescription.err.toStdString();
  EXPECT_EQ(
      byDescription.out,
      QStringLiteral("Beta\thttp://b.example\tNews\t0\t\nZeta\thttp://a.example\tNews\t0\t\n"));
  CliRun byLocation = cli({QStringLiteral("list"), QStringLiteral("--order"),
                           QStringLiteral("Location"), QStringLiteral("--json")});
  const QStringList lines = byLocation.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
  EXPECT_EQ(first.value("Location").toString(), QStringLiteral("http://a.example"));
  for (const auto& f : LocationRecord::table().fields)
    EXPECT_TRUE(first.contains(f.name)) << f.name.toStdString();
}

TEST_F(CliTest, EditsGoThroughTheRulesAndCascades) {
  EXPECT_EQ(cli({"category", "add", "Old", "--description", "old things"}).status, 0);
  CliRun add = cli({"add", "https://x.example/", "--category", "old", "--description", "X"});
  EXPECT_EQ(add.status, 0) << add.err.toStdString();
  EXPECT_EQ(cli({"category", "rename", "Old", "New"}).status, 0);
  CliRun list = cli({"list", "--json"});
  const QJsonObject x = QJsonDocument::fromJson(list.out.split('\n').first().toUtf8()).object();
  EXPECT_EQ(x.value("Category").toString(), QStringLiteral("New"));
  EXPECT_EQ(x.value("Keyword").toString(), QStringLiteral("https"));

  CliRun refused = cli({"add", "http://y.example/", "--category", "Nowhere"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.contains("The value of Category must be found in the Categories file."))
      << refused.err.toStdString();
  CliRun duplicate = cli({"add", "HTTPS://X.EXAMPLE/", "--category", "New"});
  EXPECT_EQ(duplicate.status, 1);
  EXPECT_TRUE(duplicate.err.contains("Duplicate Key Error"));

  EXPECT_EQ(cli({"delete", "https://x.example/"}).status, 0);
  EXPECT_EQ(cli({"list"}).out, QString());
  EXPECT_EQ(cli({"category", "delete", "New"}).status, 0);
  EXPECT_EQ(cli({"categories"}).out, QString());
  EXPECT_EQ(cli({"category", "delete", "New"}).status, 1);
}

}  // namespace
