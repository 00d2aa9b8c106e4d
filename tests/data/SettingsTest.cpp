/*
 * Drives the program's options through real starts over a scratch folder, covering defaults, the
 * WIN.INI fallback, stored values and a refused write. Each test has its own folder and message
 * recorder, and building a second Program over the same folder stands for a second run. The
 * options in memory and the rows in the configuration table are checked separately, so a value
 * that was read but not saved would show. The last test needs no folder and checks only password
 * hashing and comparison.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/PasswordHash.h"
#include "data/Program.h"
#include "fakes/StoreFixture.h"
#include "platform/FileAccess.h"

using namespace bv;
using namespace bv::test;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Program> start() {
    auto p = std::make_unique<Program>(
        messages, ProgramPaths{folder.path(), folder.filePath("config")}, kTestPassphrase, 300);
    p->settings().loadSettings(p->options);
    return p;
  }
  // Reads the rows directly instead of through Settings, so no default or WIN.INI value can hide a
  // missing row.
  std::map<QString, QString> stored(Program& p) {
    std::map<QString, QString> out;
    ConfigurationFile f(p.storage(), messages);
    f.open();
    for (const auto& r : f.readAll({QStringLiteral("KeyDataType")})) out[r.DataType] = r.DataValue;
    return out;
  }
  void writeWinIni(const QByteArray& text) {
    QDir().mkpath(folder.filePath("config"));
    QFile f(folder.filePath("config/WIN.INI"));
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QTemporaryDir folder;
  ScriptedMessages messages;
};

TEST_F(SettingsTest, FirstStartStoresTheThreeNonBlankDefaults) {
  auto p = start();
  EXPECT_TRUE(QFile::exists(folder.filePath("URLDATA.db")));
  // Comparing the whole map also shows that no row is written for the blank Password.
  EXPECT_EQ(stored(*p), (std::map<QString, QString>{
                            {"DoubleClickAction", "Start URL"}, {"NoTray", "0"}, {"Secure", "0"}}));
  EXPECT_EQ(p->options.doubleClickAction, QStringLiteral("Start URL"));
}

TEST_F(SettingsTest, MissingOptionFallsBackToWinIniOnceAndIsThenStored) {
  writeWinIni("[Settings]\nSecure=1\nNoTray=yes\n");
  {
    auto p = start();
    EXPECT_EQ(p->options.secure, 1);
    EXPECT_EQ(p->options.noTray, 0);  // text that is not a number reads as 0
    EXPECT_EQ(stored(*p)["Secure"], QStringLiteral("1"));
  }
  // The file now says 0, so the 1 expected below can only come from the store.
  writeWinIni("[Settings]\nSecure=0\n");
  auto p = start();
  EXPECT_EQ(p->options.secure, 1);  // WIN.INI is not consulted again
}

TEST_F(SettingsTest, StoredValuesAreReadBackAndABatchWritesAllFour) {
  {
    auto p = start();
    Options o;
    o.doubleClickAction = kEditRecord;
    o.noTray = 1;
    o.secure = 1;
    o.password = hashPassword(QStringLiteral("0123"));
    p->settings().storeOptions(o);
    // Replaces the 1 just stored; "yes" is not a number, so the next start reads NoTray as 0.
    p->settings().putSetting(QStringLiteral("NoTray"), QStringLiteral("yes"));
  }
  auto p = start();
  EXPECT_EQ(p->options.doubleClickAction, kEditRecord);
  EXPECT_EQ(p->options.noTray, 0);
  EXPECT_EQ(p->options.secure, 1);
  EXPECT_TRUE(passwordMatches(p->options.password, QStringLiteral("0123  ")));
  EXPECT_FALSE(stored(*p)["Password"].contains(QStringLiteral("0123")));  // never in the clear
}

class NothingWritable : public FileAccess {
 public:
  bool exists(const QString& p) const override { return FileAccess::system().exists(p); }
  bool isWritable(const QString&) const override { return false; }
};

TEST_F(SettingsTest, AFailedWriteSaysSoAndKeepsTheStoredValue) {
  // The returned Program is dropped at the end of this statement, so it is gone before another
  // Storage opens the folder.
  start();  // a first start stores the defaults
  NothingWritable readOnly;
  Storage store(StorageOptions{folder.path(), kTestPassphrase, 300}, &readOnly);
  auto ini = openIniFile(folder.filePath("config/WIN.INI"));
  messages.expect("Access Denied");
  messages.expect("Error!");
  Settings settings(store, messages, *ini);
  // Leaves only what putSetting shows to be compared.
  messages.shown.clear();
  settings.putSetting(QStringLiteral("Secure"), QStringLiteral("1"));
  ASSERT_EQ(messages.titles(), (QStringList{"Access Denied", "Error!"}));
  // "Secure" is 6 characters and 34 blanks follow, so the code fills 40 columns before the
  // separator.
  EXPECT_TRUE(messages.lastText().startsWith(
      QStringLiteral("Error writing configuration information.  Code Secure") +
      QString(34, QLatin1Char(' ')) + QStringLiteral(" - ")))
      << messages.lastText().toStdString();
  EXPECT_EQ(settings.getSetting(QStringLiteral("Secure"), QStringLiteral("0")),
            QStringLiteral("0"));
}

TEST(PasswordHashTest, ComparesExactlyButForTrailingBlanks) {
  const QString stored = hashPassword(QStringLiteral("Secret0"));
  struct Case {
    const char* typed;
    bool matches;
  };
  for (const Case& c : {Case{"Secret0", true}, Case{"Secret0   ", true}, Case{"secret0", false},
                        Case{"", false}, Case{" Secret0", false}}) {
    EXPECT_EQ(passwordMatches(stored, QString::fromLatin1(c.typed)), c.matches) << c.typed;
  }
  EXPECT_TRUE(hashPassword(QStringLiteral("   ")).isEmpty());  // a blank password stays blank
  // Passwords compare as text, not as numbers, so a leading zero counts.
  EXPECT_FALSE(passwordMatches(hashPassword(QStringLiteral("123")), QStringLiteral("0123")));
}

}  // namespace
