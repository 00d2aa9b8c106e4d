/*
 * Opens table files that are in a bad or unusual state and checks the result, the messages shown
 * and what is left on disk. Most tests put a file in that state through the fixture's storage or a
 * raw connection, let go of it, and then open it through a table class. Two ways in are covered:
 * the table's own open(), and openOrCreateTable(), which can ask the user and can create a missing
 * table. A fatal message surfaces as a ProgramHalted exception, whose halt text tells the endings
 * apart. The last test compares the message texts without any file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <thread>

#include "data/OpenOrCreateTable.h"
#include "data/StandardMessages.h"
#include "fakes/RawTableFile.h"
#include "fakes/StoreFixture.h"
#include "platform/FileAccess.h"

using namespace bv;
using namespace bv::test;

namespace {

// Hashes the whole content, so two equal digests mean that no byte of the file changed between
// them.
QByteArray digest(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class OpenResultsTest : public StoreFixture {};

TEST_F(OpenResultsTest, WrongPassphraseIsFatalAndChangesNothing) {
  messages.expect(QStringLiteral("File Access Error"));
  {
    // The insert gives the file real content under the fixture's passphrase. The inner scope
    // closes the table before its storage is dropped.
    ConfigurationFile f(*storage, messages);
    ASSERT_EQ(f.open(), kOpened);
    ConfigurationRecord r{QStringLiteral("Secure"), QStringLiteral("1")};
    ASSERT_TRUE(f.insert(r));
  }
  // The first digest is taken with the connection gone, so a late write by it cannot be mistaken
  // for a change made by the failed open.
  storage.reset();
  const QByteArray before = digest(path("URLDATA.db"));
  auto wrong = makeStorage(300, QStringLiteral("not-the-owner-passphrase"));
  ConfigurationFile f(*wrong, messages);
  EXPECT_THROW(f.open(), ProgramHalted);
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("File Access Error"));
  EXPECT_EQ(
      messages.lastText(),
      QStringLiteral("File (Configuration [Configuration]) could not be opened.  Error: the "
                     "owner passphrase does not open this file, or it is not a data file (26)."));
  // Closed before the second digest, so anything written while closing would be noticed too.
  wrong.reset();
  EXPECT_EQ(digest(path("URLDATA.db")), before);
}

TEST_F(OpenResultsTest, LockedFileGetsTheRecoveryTimeThenIsReportedLocked) {
  messages.expect(QStringLiteral("File Access Error"));
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  RawTableFile other(path("URL_C.db"));
  ASSERT_EQ(
      other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE Categories SET Flag = 1"),
      SQLITE_OK);

  auto store = makeStorage(400);
  CategoriesFile f(*store, messages);
  QElapsedTimer clock;
  clock.start();
  EXPECT_THROW(f.open(), ProgramHalted);
  // The lower bound is 50 ms under the 400 ms given to the storage, which leaves room for timer
  // inaccuracy.
  EXPECT_GE(clock.elapsed(), 350);  // waited the recovery time before giving up
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("File Access Error"));
  EXPECT_TRUE(messages.lastText().contains(QStringLiteral("locked")))
      << messages.lastText().toStdString();
}

TEST_F(OpenResultsTest, LockReleasedWithinTheRecoveryTimeOpens) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  // Held by pointer so that the thread below can destroy it. In exclusive locking mode SQLite
  // keeps the file lock after a transaction ends, so the rollback alone would not let the open in;
  // closing the connection does.
  auto other = std::make_unique<RawTableFile>(path("URL_C.db"));
  ASSERT_EQ(
      other->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE Categories SET Flag = 1"),
      SQLITE_OK);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    other->exec("ROLLBACK");
    other.reset();
  });
  auto store = makeStorage(3000);
  CategoriesFile f(*store, messages);
  // A check that does not return on failure: leaving the test here would destroy a thread that has
  // not been joined, which ends the whole process.
  EXPECT_EQ(f.open(), kOpened);
  release.join();
  EXPECT_EQ(f.records(), 1);
}

// Another program that commits back to back keeps readers out for most of every commit: the
// open gets in at one of the short gaps between them.
TEST_F(OpenResultsTest, OpensInTheGapsOfAProgramThatHoldsTheFileAlmostAlways) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  // Declared before the storage and the table, so it is destroyed after them: the file is held in
  // this rhythm until the open is over, then the thread is asked to stop and joined.
  std::jthread holder([&](std::stop_token stop) {
    RawTableFile other(path("URL_C.db"));
    // A reader that got in makes the holder wait for its turn instead of failing at once.
    sqlite3_busy_timeout(other.db, 1000);
    while (!stop.stop_requested()) {
      // Flipping the flag between 0 and 1 makes each round a real write. If the update fails after
      // the transaction has begun, the rollback ends it so that the next round can begin a new
      // one.
      if (other.tryExec("BEGIN EXCLUSIVE; UPDATE Categories SET Flag = 1 - Flag") != SQLITE_OK) {
        other.tryExec("ROLLBACK");
        continue;
      }
      // Held for 97 ms and free for 3 ms, the file has roughly 20 gaps within the 2000 ms recovery
      // time.
      std::this_thread::sleep_for(std::chrono::milliseconds(97));
      other.exec("COMMIT");
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  });
  // A reader that tried only now and then would find the file held at every try.
  auto store = makeStorage(2000);
  CategoriesFile f(*store, messages);
  EXPECT_EQ(f.open(), kOpened);
}

// Leaves the key of Categories without the entries of records added after it was taken out of use.
void damageCategoryKey(const QString& file) {
  {
    RawTableFile raw(file);
    // Adding ' WHERE 0' to the stored definition turns the key into a partial index that takes in
    // no row. A connection that reads the schema afresh is needed for this to take effect, hence
    // the separate scopes.
    ASSERT_EQ(
        raw.exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = sql || ' WHERE 0' "
                 "WHERE name = 'Categories_K_Category'"),
        SQLITE_OK);
  }
  {
    RawTableFile raw(file);
    // This connection sees the altered definition, so the row goes into the table but gets no
    // entry in the key.
    ASSERT_EQ(
        raw.exec("INSERT INTO Categories (Category, Flag, Description) VALUES ('Hidden', 0, '')"),
        SQLITE_OK);
    // Cuts off the 8 characters of ' WHERE 0' again. The key now claims to cover every row while
    // the entry for Hidden is missing.
    ASSERT_EQ(raw.exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = substr(sql, 1, "
                       "length(sql) - 8) "
                       "WHERE name = 'Categories_K_Category'"),
              SQLITE_OK);
  }
}

// The table's own open() repairs the key without asking: it shows one notice, rebuilds and still
// reports success.
TEST_F(OpenResultsTest, DamagedKeyIsRebuiltByTheFileManager) {
  messages.expect(QStringLiteral("Invalid Key"));
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  damageCategoryKey(path("URL_C.db"));

  auto store = makeStorage();
  CategoriesFile f(*store, messages);
  EXPECT_EQ(f.open(), kOpened);
  ASSERT_EQ(messages.titles(), QStringList{QStringLiteral("Invalid Key")});
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("URL_C.db key file is invalid. Key must be rebuilt."));
  CategoryRecord probe;
  // Stored as Hidden and looked up as hidden: the key ignores letter case.
  probe.Category = QStringLiteral("hidden");
  EXPECT_TRUE(f.fetch(QStringLiteral("K_Category"), probe));  // found through the rebuilt key
}

TEST_F(OpenResultsTest, OwnOpenAsksBeforeRebuildingAndNoEndsTheProgram) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  damageCategoryKey(path("URL_C.db"));
  auto store = makeStorage();
  CategoriesFile f(*store, messages);
  // Answering No ends the program and leaves the key damaged, so the second call below meets the
  // same file and asks again.
  messages.answer(Button::No);
  try {
    openOrCreateTable(f, true, false, OpenMode::ReadWrite, true);
    // Reached only if no exception was thrown, so a refusal that is silently accepted fails the
    // test.
    FAIL() << "the program should have ended";
  } catch (const ProgramHalted& h) {
    EXPECT_EQ(h.haltText, QStringLiteral("Invalid Key!"));
  }
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("URL_C.db key file is invalid.  Do you want to rebuild the key?"));

  messages.answer(Button::Yes);
  openOrCreateTable(f, true, false, OpenMode::ReadWrite, true);
  EXPECT_TRUE(f.isOpen());
  // News and the Hidden row: the rebuild keeps the records and only makes the key anew.
  EXPECT_EQ(f.records(), 2);
}

TEST_F(OpenResultsTest, OwnOpenCreatesAMissingTableOrEndsWithoutCreate) {
  messages.expect(QStringLiteral("File Creation Error"));
  LocationsFile f(*storage, messages);
  try {
    // With false as the second argument a missing table is an error, and the attempt must not
    // leave an empty file behind. The same object can still be opened afterwards with true.
    openOrCreateTable(f, false, false, OpenMode::ReadWrite, true);
    FAIL();
  } catch (const ProgramHalted& h) {
    EXPECT_EQ(h.haltText, QStringLiteral("File Creation Error!"));
  }
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("File Creation Error"));
  EXPECT_FALSE(QFile::exists(path("URLDATA.db")));

  openOrCreateTable(f, true, false, OpenMode::ReadWrite, true);
  EXPECT_TRUE(f.isOpen());
  EXPECT_TRUE(QFile::exists(path("URLDATA.db")));
  openOrCreateTable(f, true, false, OpenMode::ReadWrite, true);  // already open counts as success
  // Both successful calls are counted, the second one too, although the table was open already.
  EXPECT_EQ(f.openCount(), 2);
}

TEST_F(OpenResultsTest, UnknownLayoutIsAnInvalidFile) {
  messages.expect(QStringLiteral("Invalid File"));
  {
    RawTableFile raw(path("URL_C.db"));
    // The table has the right name but a column that is not declared, and no _Structure entry to
    // mark it as an older version. Permission to create does not help: the file is refused, not
    // replaced.
    raw.exec("CREATE TABLE Categories (Category TEXT, Colour TEXT)");
  }
  CategoriesFile f(*storage, messages);
  try {
    openOrCreateTable(f, true, false, OpenMode::ReadWrite, true);
    FAIL();
  } catch (const ProgramHalted& h) {
    EXPECT_EQ(h.haltText, QStringLiteral("Invalid File!"));
  }
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("Error: (Invalid Record Declaration (47)) accessing URL_C.db.  Press OK "
                           "to end this application."));
}

TEST_F(OpenResultsTest, OlderStructureIsBroughtToTheDeclaredOne) {
  {
    RawTableFile raw(path("URL_C.db"));
    // Here _Structure records version 1 of the table, so the missing columns are taken as an older
    // layout and added instead of being refused.
    raw.exec(
        "CREATE TABLE Categories (Category TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE _Structure(TableName TEXT PRIMARY KEY, Version INTEGER NOT NULL);"
        "INSERT INTO _Structure VALUES ('Categories', 1);"
        "INSERT INTO Categories VALUES ('Kept')");
  }
  CategoriesFile f(*storage, messages);
  ASSERT_EQ(f.open(), kOpened);
  auto rows = f.readAll({QStringLiteral("K_Category")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Category, QStringLiteral("Kept"));
  // The insert uses fields the old table did not have, which proves that the columns are really
  // there, beyond the old row being readable.
  CategoryRecord more{QStringLiteral("New"), 0, QStringLiteral("with a description")};
  EXPECT_TRUE(f.insert(more));
}

// Denies write access by answer only. The file itself keeps its permissions, so the test does not
// depend on the account it runs under.
class ReadOnlyFiles : public FileAccess {
 public:
  bool exists(const QString& p) const override { return FileAccess::system().exists(p); }
  bool isWritable(const QString&) const override { return false; }
};

TEST_F(OpenResultsTest, NoWriteAccessOpensReadOnlyAfterTellingTheUser) {
  messages.expect(QStringLiteral("Access Denied"));
  messages.expect(QStringLiteral("Record Insert Error"));
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  // Declared before the storage, which is given a pointer to it, so that it outlives the storage.
  ReadOnlyFiles readOnly;
  Storage store(StorageOptions{folder.path(), kTestPassphrase, 300}, &readOnly);
  CategoriesFile f(store, messages);
  // Falling back to read-only still counts as opened. A caller has to ask isReadOnly() to know, or
  // finds out when an insert is refused with a message.
  EXPECT_EQ(f.open(), kOpened);
  EXPECT_EQ(messages.titles(), QStringList{QStringLiteral("Access Denied")});
  EXPECT_EQ(messages.lastText(),
            QStringLiteral("Could not get write access to URL_C.db so trying read-only."));
  EXPECT_TRUE(f.isReadOnly());
  EXPECT_EQ(f.records(), 1);
  CategoryRecord c{QStringLiteral("Another"), 0, {}};
  EXPECT_FALSE(f.insert(c));
  EXPECT_EQ(messages.lastTitle(), QStringLiteral("Record Insert Error"));
}

// The warnings of the program's own open: each ends the program with a halt text of its own.
TEST(OwnOpenWarningsTest, TextsAndHaltTexts) {
  struct Case {
    Message message;
    const char* title;
    const char* text;
    const char* halt;
  };
  // Both values are strings, so the compiler cannot catch a swap: diskError() takes the file
  // first, the other four take the error first. The full texts below would show it.
  const QString err = QStringLiteral("disk I/O error (10)"), file = QStringLiteral("URL_C.db");
  for (const Case& c : {
           Case{msg::invalidFile(err, file), "Invalid File",
                "Error: (disk I/O error (10)) accessing URL_C.db.  Press OK to end this "
                "application.",
                "Invalid File!"},
           Case{msg::keyRebuildError(err, file), "Key Rebuild Error",
                "Error: (disk I/O error (10)) repairing key for URL_C.db.  Press OK to end this "
                "application.",
                "Error Rebuilding Key!"},
           Case{msg::fileNotCreated(err, file), "File Creation Error",
                "Error: (disk I/O error (10)) creating URL_C.db.  Press OK to end this "
                "application.",
                "File Creation Error!"},
           Case{msg::createdFileNotOpened(err, file), "File Creation Error",
                "Error: (disk I/O error (10)) opening created file:URL_C.db.  Press OK to end this "
                "application.",
                "File Creation Error!"},
           Case{msg::diskError(file, err), "File Access Error",
                "File (URL_C.db) could not be opened.  Error: disk I/O error (10).", "Disk Error"},
       }) {
    EXPECT_EQ(c.message.title, QString::fromLatin1(c.title));
    EXPECT_EQ(c.message.text, QString::fromLatin1(c.text)) << c.title;
    // Though they end the program, all five carry the information icon.
    EXPECT_EQ(c.message.kind, MessageKind::Fatal) << c.title;
    EXPECT_EQ(c.message.icon, MessageIcon::Information) << c.title;
    EXPECT_EQ(c.message.haltText, QString::fromLatin1(c.halt)) << c.title;
  }
  const Message question = msg::rebuildKeyQuestion(file);
  EXPECT_EQ(question.text,
            QStringLiteral("URL_C.db key file is invalid.  Do you want to rebuild the key?"));
  EXPECT_EQ(question.icon, MessageIcon::Exclamation);
  EXPECT_EQ(question.defaultButton, Button::Yes);
  // The question has a halt text as well, because answering No ends the program with it.
  EXPECT_EQ(question.haltText, QStringLiteral("Invalid Key!"));
}

}  // namespace
