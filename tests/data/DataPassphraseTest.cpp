// Where the data file's passphrase comes from, and the re-key of the data file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "data/DataFileRekey.h"
#include "data/DataPassphrase.h"
#include "data/Paths.h"
#include "fakes/DamagedFiles.h"
#include "fakes/ScopedEnvironment.h"
#include "fakes/StoreFixture.h"
#include "platform/Keyring.h"

using namespace bv;
using namespace bv::test;

namespace {

// A keyring in memory, or none at all.
class FakeKeyring final : public Keyring {
 public:
  // False stands for a machine without a keyring: lookup answers NoKeyring and store reports
  // failure. A keyring that is there but holds nothing for the folder answers Missing instead, and
  // the source table below expects a different passphrase for each of the two.
  bool answers = true;
  QMap<QString, QString> secrets;  // "folder|role"

  Answer lookup(const QString& folder, const QString& role, QString* secret) override {
    if (!answers) return Answer::NoKeyring;
    const auto it = secrets.constFind(folder + u'|' + role);
    if (it == secrets.constEnd()) return Answer::Missing;
    *secret = *it;
    return Answer::Found;
  }
  bool store(const QString& folder, const QString& role, const QString& secret) override {
    if (answers) secrets.insert(folder + u'|' + role, secret);
    return answers;
  }
  bool remove(const QString& folder, const QString& role) override {
    secrets.remove(folder + u'|' + role);
    return answers;
  }
};

class DataPassphraseTest : public StoreFixture {
 protected:
  // A passphrase set in the shell that runs the tests would come before the keyring and decide
  // every lookup here.
  DataPassphraseTest() { environment.set("BRENVOLT_PASSPHRASE", QString()); }
  QString dataFile() const { return dataFilePath(folder.path()); }
  // Reads the map directly, whatever `answers` says, and gives an empty string when the role has
  // no entry.
  QString kept(const QString& role = kPassphraseRole) const {
    return keyring.secrets.value(folder.path() + u'|' + role);
  }
  // A data file of `count` locations under the passphrase, closed.
  void makeDataFile(const QString& passphrase, int count = 20) {
    // The fixture's own store is closed before its files are deleted. Everything in the folder
    // goes, hidden files too, so a copy left by an earlier re-key must be written after this call,
    // not before it.
    storage.reset();
    QDir here(folder.path());
    for (const QString& f : here.entryList(QDir::Files | QDir::Hidden)) here.remove(f);
    auto s = makeStorage(300, passphrase);
    fillLocations(*s, messages, count);
  }
  // The number of locations the file holds under the passphrase; -1 when it does not open.
  int locationsUnder(const QString& passphrase) {
    // The passphrase is tried on its own first, so a wrong one ends here as -1 and no storage is
    // made with it.
    if (!passphraseOpens(dataFile(), passphrase)) return -1;
    auto s = makeStorage(300, passphrase);
    LocationsFile f(*s, messages);
    if (f.open() != kOpened) return -1;
    return static_cast<int>(f.records());
  }

  ScopedEnvironment environment;
  FakeKeyring keyring;
};

TEST_F(DataPassphraseTest, TheSourceFollowsTheEnvironmentTheKeyringAndTheFile) {
  const QString byDefault = ownerPassphrase();
  // Left empty on purpose: an empty `expected` sends the case to the branch that checks a random
  // passphrase, whose value cannot be known beforehand.
  const QString made;  // a random one, made for the new file
  struct Case {
    const char* name;
    QString environment;
    bool keyringAnswers;
    QString keptBefore;
    bool oldFile;  // a data file made before, under the default
    DataPassphrase::Source source;
    QString expected;
  };
  const Case cases[] = {
      {"the environment first", QStringLiteral("mine"), true, QStringLiteral("kept"), false,
       DataPassphrase::Source::Environment, QStringLiteral("mine")},
      {"no keyring, a new file", {}, false, {}, false, DataPassphrase::Source::Default, byDefault},
      {"a keyring, a new file", {}, true, {}, false, DataPassphrase::Source::Keyring, made},
      {"a keyring, an old file", {}, true, {}, true, DataPassphrase::Source::Default, byDefault},
      {"the keyring's own",
       {},
       true,
       QStringLiteral("kept"),
       false,
       DataPassphrase::Source::Keyring,
       QStringLiteral("kept")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a data file, since a new file and an old one lead to different
    // sources when the keyring holds nothing.
    QFile::remove(dataFile());
    if (c.oldFile) makeDataFile(byDefault);
    keyring.answers = c.keyringAnswers;
    keyring.secrets.clear();
    if (!c.keptBefore.isEmpty())
      keyring.secrets.insert(folder.path() + u'|' + kPassphraseRole, c.keptBefore);
    ScopedEnvironment env;
    env.set("BRENVOLT_PASSPHRASE", c.environment);

    const DataPassphrase found = findDataPassphrase(folder.path(), keyring, true);
    EXPECT_EQ(found.source, c.source);
    if (!c.expected.isEmpty()) {
      EXPECT_EQ(found.passphrase, c.expected);
      // With the environment's "mine" in use, the keyring must still hold "kept"; where the
      // default is used, the keyring must stay empty.
      EXPECT_EQ(kept(), c.keptBefore) << "nothing else is kept for the folder";
    } else {
      // The passphrase is Base64 text of 32 bytes, which makes 44 characters with padding.
      EXPECT_EQ(QByteArray::fromBase64(found.passphrase.toLatin1()).size(), 32);
      EXPECT_EQ(kept(), found.passphrase) << "the made passphrase is kept in the keyring";
      // An empty second keyring forces another passphrase to be made. The first keyring would only
      // give back the one it has just kept.
      FakeKeyring another;
      EXPECT_NE(findDataPassphrase(folder.path(), another, true).passphrase, found.passphrase)
          << "each new file gets a passphrase of its own";
    }
    // A random passphrase could not open a file written earlier under the default, so finding the
    // 20 locations shows why that case must answer Default although the keyring works.
    if (c.oldFile) {
      EXPECT_EQ(locationsUnder(found.passphrase), 20) << "the old file still opens";
    }
  }
}

TEST_F(DataPassphraseTest, AReKeyKeepsEveryRecordUnderTheNewPassphraseOnly) {
  makeDataFile(QStringLiteral("old"), 300);
  bool swapped = false;
  QString error;
  // The first step is null, so a re-key has to run without it; the second is called once the new
  // file is in place.
  ASSERT_TRUE(rekeyDataFile(dataFile(), QStringLiteral("old"), QStringLiteral("new"),
                            {nullptr, [&] { swapped = true; }}, &error))
      << qPrintable(error);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(locationsUnder(QStringLiteral("new")), 300);
  EXPECT_EQ(locationsUnder(QStringLiteral("old")), -1);
  EXPECT_FALSE(QFile::exists(rekeyCopyPath(dataFile())));
}

TEST_F(DataPassphraseTest, AReKeyThatCannotGoOnLeavesTheFileAsItWas) {
  makeDataFile(QStringLiteral("old"));
  struct Case {
    const char* name;
    QString oldPassphrase;
    bool heldByAnother;
    bool stopBeforeSwap;
    const char* error;
  };
  // Each row fails for one reason only, and the expected text tells the reasons apart. Without it,
  // a re-key that failed for some other cause would pass as well.
  const Case cases[] = {
      {"a wrong passphrase", QStringLiteral("wrong"), false, false, "does not open"},
      {"open in another program", QStringLiteral("old"), true, false, "open in another program"},
      {"stopped before the swap", QStringLiteral("old"), false, true, "was stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the `if` so that the other program still holds the file during the re-key.
    std::unique_ptr<OtherProgram> other;
    if (c.heldByAnother)
      other = std::make_unique<OtherProgram>(
          StorageOptions{folder.path(), QStringLiteral("old"), 300}, messages, false);
    QString error;
    RekeySteps steps;
    // Returning false stops the re-key. The other two rows return true, so this step is not what
    // makes them fail.
    steps.beforeSwap = [&c] { return !c.stopBeforeSwap; };
    EXPECT_FALSE(rekeyDataFile(dataFile(), c.oldPassphrase, QStringLiteral("new"), steps, &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.error))) << qPrintable(error);
    // The other program lets go of the file before the test opens it to count.
    other.reset();
    // The three rows share one data file, made before the loop, so this also proves that the next
    // row starts from an unchanged file.
    EXPECT_EQ(locationsUnder(QStringLiteral("old")), 20);
    EXPECT_FALSE(QFile::exists(rekeyCopyPath(dataFile())));
  }
}

TEST_F(DataPassphraseTest, AReKeyCutOffAfterItsCopyWasKeptIsFinishedOrForgotten) {
  for (const bool swapped : {true, false}) {
    SCOPED_TRACE(swapped ? "the copy took the file's place" : "the file was never replaced");
    // The state after the swap is built directly, by making the file under "new"; no re-key runs
    // in this test.
    makeDataFile(swapped ? QStringLiteral("new") : QStringLiteral("old"));
    // The keyring is the same in both rounds: "old" in use and "new" pending. Only trying them on
    // the data file can tell whether the swap took place.
    keyring.secrets = {{folder.path() + u'|' + kPassphraseRole, QStringLiteral("old")},
                       {folder.path() + u'|' + kPendingPassphraseRole, QStringLiteral("new")}};
    QFile leftover(rekeyCopyPath(dataFile()));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    // This copy is incomplete and nobody holds a lock on it, which sets it apart from the running
    // re-key in the next test.
    leftover.write("half a copy");
    leftover.close();

    const DataPassphrase found = findDataPassphrase(folder.path(), keyring, true);
    const QString expected = swapped ? QStringLiteral("new") : QStringLiteral("old");
    EXPECT_EQ(found.passphrase, expected);
    // After the swap the pending passphrase has to move to the main role; before it, the main role
    // stays as it was. Either way the pending entry is gone afterwards.
    EXPECT_EQ(kept(), expected);
    EXPECT_TRUE(kept(kPendingPassphraseRole).isEmpty());
    EXPECT_FALSE(QFile::exists(rekeyCopyPath(dataFile())));
    EXPECT_EQ(locationsUnder(found.passphrase), 20);
  }
}

TEST_F(DataPassphraseTest, AReKeyStillGoingOnInAnotherProgramIsLeftToFinish) {
  makeDataFile(QStringLiteral("old"));
  keyring.secrets = {{folder.path() + u'|' + kPassphraseRole, QStringLiteral("old")},
                     {folder.path() + u'|' + kPendingPassphraseRole, QStringLiteral("new")}};
  // The other program's re-key holds its copy locked while it writes it.
  const QByteArray copy = QFile::encodeName(rekeyCopyPath(dataFile()));
  const int held = ::open(copy.constData(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file description, so a second open of the copy meets the lock
  // even within this one process. The descriptor must stay open until the last check, because
  // closing it releases the lock.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const DataPassphrase found = findDataPassphrase(folder.path(), keyring, true);
  // The data file has not been replaced yet, so "old" is still the passphrase that opens it.
  // Dropping the pending "new" here would lose the only kept passphrase for the file once the
  // other program swaps it in.
  EXPECT_EQ(found.passphrase, QStringLiteral("old"));
  EXPECT_EQ(kept(kPendingPassphraseRole), QStringLiteral("new")) << "its new passphrase stays";
  EXPECT_TRUE(QFile::exists(rekeyCopyPath(dataFile()))) << "its copy stays";
  ::close(held);
}

}  // namespace
