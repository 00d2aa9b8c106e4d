/*
 * Runs the real brenvolt-cli as a child process on the fixture's folder and checks its exit
 * status, standard output and standard error. Tests fill the store through the fixture or through
 * the program itself, and those that used the fixture's storage reset it before the first run. The
 * cli overloads all end in one function that takes raw bytes, so even arguments that are not valid
 * text reach the program unchanged. Status 0 means done, 1 a refusal or failure and 2 a wrong
 * command line. Later runs on the same folder show what the earlier ones stored or left alone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include "fakes/DamagedFiles.h"
#include "fakes/StoreFixture.h"

using namespace bv;
using namespace bv::test;

namespace {

// How one run ended: the exit status, or -1 when a signal ended it, and 127 when the program could
// not be started. Both outputs are decoded as UTF-8.
struct CliRun {
  int status;
  QString out, err;
};

// The child wrote through a duplicate of this descriptor and so moved the shared file position;
// without going back to the start, nothing would be read.
QString readAll(QTemporaryFile& f) {
  f.seek(0);
  return QString::fromUtf8(f.readAll());
}

class CliTest : public StoreFixture {
 protected:
  // Runs brenvolt-cli on the fixture's folder with the arguments as raw bytes
  // (a QProcess would recode them) and the given standard input.
  CliRun cli(const QByteArrayList& args, const QByteArray& input = {}) {
    // Files instead of pipes: the child can write any amount without waiting for a reader, so the
    // parent may simply wait for it to end and read afterwards.
    QTemporaryFile in, out, err;
    in.open();
    out.open();
    err.open();
    in.write(input);
    // The bytes must leave Qt's buffer before the fork, because the child reads the descriptor
    // directly. The write also left the shared position at the end, which is why the child seeks
    // back to 0.
    in.flush();
    const QByteArray home = QFile::encodeName(folder.path());
    const QByteArray passphrase = kTestPassphrase.toUtf8();
    std::vector<QByteArray> words{QByteArray(BRENVOLT_CLI)};
    for (const auto& a : args) words.push_back(a);
    // The pointers lead into words, which has to stay alive until execv; the null pointer after
    // them marks the end of the list.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::lseek(in.handle(), 0, SEEK_SET);
      ::dup2(in.handle(), 0);
      ::dup2(out.handle(), 1);
      ::dup2(err.handle(), 2);
      ::setenv("BRENVOLT_HOME", home.constData(), 1);
      ::setenv("BRENVOLT_PASSPHRASE", passphrase.constData(), 1);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
  }
  // For text arguments: encodes them as UTF-8 and passes them to the raw form.
  CliRun cli(const QStringList& args, const QByteArray& input = {}) {
    QByteArrayList raw;
    for (const auto& a : args) raw << a.toUtf8();
    return cli(raw, input);
  }
  // Lets a test write its arguments as a plain braced list of literals, whose bytes are passed on
  // as they are.
  CliRun cli(std::initializer_list<const char*> args, const QByteArray& input = {}) {
    QByteArrayList raw;
    for (const char* a : args) raw << QByteArray(a);
    return cli(raw, input);
  }
};

TEST_F(CliTest, ListsLocationsOfTheFixtureInKeyOrderAndAsJson) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://b.example"), QStringLiteral("News"),
                          QStringLiteral("Beta")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://a.example"), QStringLiteral("News"),
                          QStringLiteral("Zeta")));
  storage.reset();

  // Without --order the list goes by description: Beta comes before Zeta although its address
  // sorts after. Ordering by Location below turns the two around.
  CliRun byDescription = cli({"list"});
  EXPECT_EQ(byDescription.status, 0) << byDescription.err.toStdString();
  EXPECT_EQ(
      byDescription.out,
      QStringLiteral("Beta\thttp://b.example\tNews\t0\t\nZeta\thttp://a.example\tNews\t0\t\n"));
  CliRun byLocation = cli({"list", "--order", "Location", "--json"});
  const QStringList lines = byLocation.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
  EXPECT_EQ(first.value("Location").toString(), QStringLiteral("http://a.example"));
  // Every field but the password (list --json --show-passwords has it too).
  for (const auto& f : LocationRecord::table().fields)
    EXPECT_EQ(first.contains(f.name), f.name != "Password") << f.name.toStdString();
}

// Programs started together on a new folder all make or find the same tables.
TEST_F(CliTest, CommandsStartedTogetherOnANewFolderAllSucceed) {
  // The fixture's storage is closed, and no table has been filled, before the programs start.
  storage.reset();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("BRENVOLT_HOME", folder.path());
  env.insert("BRENVOLT_PASSPHRASE", kTestPassphrase);
  std::vector<std::unique_ptr<QProcess>> runs;
  // No run is waited for inside this loop, so the eight overlap while the tables are being made.
  for (int i = 0; i < 8; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    // Each adds a category: the first ones make the table files, the others find them.
    p->start(BRENVOLT_CLI, {"category", "add", QStringLiteral("C%1").arg(i)});
    runs.push_back(std::move(p));
  }
  for (auto& p : runs) {
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_TRUE(p->readAllStandardError().isEmpty());
  }
  // The names C0 to C7 all differ, so eight lines mean that no program's category was lost to
  // another's.
  EXPECT_EQ(cli({"categories"}).out.count('\n'), 8);
}

TEST_F(CliTest, ListsOneCategoryInAnyLetterCase) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  // A name with a quote, a semicolon and a comment mark has to work as an ordinary value. Each of
  // the two categories must list its own single record and not the other's.
  ASSERT_TRUE(addCategory(QStringLiteral("News'; --")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://b.example"), QStringLiteral("News"),
                          QStringLiteral("Beta")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://q.example"), QStringLiteral("News'; --"),
                          QStringLiteral("Quoted")));
  storage.reset();
  CliRun news = cli({"list", "--category", "NEWS"});
  EXPECT_EQ(news.status, 0) << news.err.toStdString();
  EXPECT_EQ(news.out, QStringLiteral("Beta\thttp://b.example\tNews\t0\t\n"));
  EXPECT_EQ(cli({"list", "--category", "news'; --"}).out.count('\n'), 1);
  // A category that does not exist selects nothing and prints nothing.
  EXPECT_EQ(cli({"list", "--category", "Nowhere"}).out, QString());
}

TEST_F(CliTest, ListsWhatAQuerySelectsInAnyOrder) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  for (const char* d : {"Beta", "Alpha", "Gamma"})
    ASSERT_TRUE(addLocation(QStringLiteral("http://%1.example").arg(QString(d).toLower()),
                            QStringLiteral("News"), QString::fromLatin1(d)));
  storage.reset();
  // In the order asked for, with --category, and as JSON.
  CliRun byLocation = cli({"list", "--order", "Location", "--query",
                           "Location CONTAINS 'ETA.EX' OR url:description = 'Gamma'"});
  EXPECT_EQ(byLocation.status, 0) << byLocation.err.toStdString();
  // 'ETA.EX' is found inside beta.example whatever the letter case, and Gamma comes in through the
  // second condition, whose field name has a prefix and small letters. Alpha meets neither.
  EXPECT_EQ(byLocation.out,
            "Beta\thttp://beta.example\tNews\t0\t\nGamma\thttp://gamma.example\tNews\t0\t\n");
  CliRun json = cli({"list", "--json", "--category", "news", "--query",
                     "NOT Description BEGINS "
                     "WITH 'b'"});
  const QStringList lines = json.out.split('\n', Qt::SkipEmptyParts);
  // The condition leaves out Beta, so Alpha and Gamma remain, in the default order by description.
  ASSERT_EQ(lines.size(), 2) << json.out.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(lines[0].toUtf8()).object().value("Description").toString(),
            "Alpha");
  // A bad expression: the parser's message, status 1, nothing listed; a statement stays a value.
  CliRun bad = cli({"list", "--query", "Rating = 5; DROP TABLE Locations"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, QString());
  // Positions count from 1: "Rating = 5" takes characters 1 to 10, so the semicolon is character
  // 11.
  EXPECT_EQ(bad.err, "Unexpected character \";\" at character 11.\n");
  // The doubled quote stands for one quote inside the value, so the whole text up to the last
  // quote is a single description to compare with, and no record has it.
  EXPECT_EQ(cli({"list", "--query", "Description = 'x''; DROP TABLE Locations; --'"}).out,
            QString());
  // All three records are still there after both expressions.
  EXPECT_EQ(cli({"list"}).out.count('\n'), 3);
}

TEST_F(CliTest, EditsGoThroughTheRulesAndCascades) {
  EXPECT_EQ(cli({"category", "add", "Old", "--description", "old things"}).status, 0);
  // The category is given in another letter case than it was added with, and is found.
  CliRun add = cli({"add", "https://x.example/", "--category", "old", "--description", "X"});
  EXPECT_EQ(add.status, 0) << add.err.toStdString();
  EXPECT_EQ(cli({"category", "rename", "Old", "New"}).status, 0);
  CliRun list = cli({"list", "--json"});
  const QJsonObject x = QJsonDocument::fromJson(list.out.split('\n').first().toUtf8()).object();
  // Renaming the category also changed the record filed under it.
  EXPECT_EQ(x.value("Category").toString(), QStringLiteral("New"));
  // No keyword was given; it was filled with the scheme of the address.
  EXPECT_EQ(x.value("Keyword").toString(), QStringLiteral("https"));

  CliRun refused = cli({"add", "http://y.example/", "--category", "Nowhere"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.contains("The value of Category must be found in the Categories file."))
      << refused.err.toStdString();
  // Addresses that differ only in letter case count as the same key.
  CliRun duplicate = cli({"add", "HTTPS://X.EXAMPLE/", "--category", "New"});
  EXPECT_EQ(duplicate.status, 1);
  EXPECT_TRUE(duplicate.err.contains("Duplicate Key Error"));

  // The URL goes first, so the category is empty when it is deleted. Deleting that category a
  // second time is refused, as it no longer exists.
  EXPECT_EQ(cli({"delete", "https://x.example/"}).status, 0);
  EXPECT_EQ(cli({"list"}).out, QString());
  EXPECT_EQ(cli({"category", "delete", "New"}).status, 0);
  EXPECT_EQ(cli({"categories"}).out, QString());
  EXPECT_EQ(cli({"category", "delete", "New"}).status, 1);
}

// One bad command line: its words, the status it must end with and what standard error must say.
struct BadInput {
  // Names the case in failure messages; it is not passed to the program.
  const char* what;
  // Raw bytes, since some cases are not valid UTF-8 and could not be held in a QString.
  QByteArrayList args;
  // 1 when the words are understood but a value is refused, 2 when the command line itself is
  // wrong. For 2 the test also expects the usage line.
  int status;
  QString says;
};

// The shortest value that must be refused: one character over the field's width. Each 'x' is one
// byte, so characters and bytes agree here.
QByteArray longer(const TableDesc& table, const char* field) {
  return QByteArray(table.field(QLatin1String(field)).width + 1, 'x');
}

// "Password (A password ...) holds at most 20 characters": the field's own name and width.
QString tooLong(const TableDesc& table, const char* field) {
  // A description that already begins with the field's name stands alone, as in "Description of
  // site"; otherwise the name comes first and the description follows in brackets, as in "UserName
  // (A user name associated with this site)". Taking the width from the table keeps the expected
  // text in step with it.
  const FieldDesc& f = table.field(QLatin1String(field));
  return QStringLiteral("%1 holds at most %2 characters")
      .arg(f.description.startsWith(f.name) ? f.description
                                            : QStringLiteral("%1 (%2)").arg(f.name, f.description))
      .arg(f.width);
}

std::vector<BadInput> badInputs() {
  const TableDesc& loc = LocationRecord::table();
  const TableDesc& cat = CategoryRecord::table();
  const QByteArray url = "http://new.example/";
  // A valid add command with more words after it. The program counts arguments from 1 after its
  // own name: add, the URL, --category and News are 1 to 4, an option is 5 and its value 6, hence
  // "Argument 6" in the cases below.
  auto add = [&](QByteArrayList more) {
    return QByteArrayList{"add", url, "--category", "News"} + more;
  };
  std::vector<BadInput> cases{
      {"URL too long",
       {"add", "http://" + longer(loc, "Location"), "--category", "News"},
       1,
       tooLong(loc, "Location")},
      {"category name too long",
       {"category", "add", longer(cat, "Category")},
       1,
       tooLong(cat, "Category")},
      {"new category name too long",
       {"category", "rename", "News", longer(cat, "Category")},
       1,
       tooLong(cat, "Category")},
      {"category description too long",
       {"category", "add", "Other", "--description", longer(cat, "Description")},
       1,
       tooLong(cat, "Description")},
      {"location under a too long category",
       {"add", url, "--category", longer(loc, "Category")},
       1,
       tooLong(loc, "Category")},
      {"not UTF-8",
       {"add", "http://a.example/\xff", "--category", "News"},
       1,
       QStringLiteral("Argument 2 is not valid UTF-8 text.")},
      {"another byte that is not UTF-8",
       {"delete", "http://a.example/\x80"},
       1,
       QStringLiteral("Argument 2 is not valid UTF-8 text.")},
      {"overlong form", add({"--description", "\xc0\xaf"}), 1,
       QStringLiteral("Argument 6 is not valid UTF-8 text.")},
      {"encoded surrogate", add({"--keyword", "\xed\xa0\x80"}), 1,
       QStringLiteral("Argument 6 is not valid UTF-8 text.")},
      {"tab in a description", add({"--description", "a\tb"}), 1,
       QStringLiteral("Description of site is one line of text")},
      {"line feed in a category name",
       {"category", "add", "Two\nLines"},
       1,
       QStringLiteral("Category is one line of text")},
      {"escape in a user name", add({"--user-name", "\x1b[31mred"}), 1,
       QStringLiteral("UserName (A user name associated with this site) is one line")},
      {"line feed in the password from standard input", add({"--password", "-"}), 1,
       QStringLiteral("Password (A password associated with this site) is one line")},
      {"misspelt option", add({"--ratng", "5"}), 2, QStringLiteral("unknown option --ratng")},
      {"stray word", {"list", "everything"}, 2, QStringLiteral("a word too many (everything)")},
      {"stray words after a URL", add({"again", "more"}), 2,
       QStringLiteral("a word too many (again)")},
      {"option of another command",
       {"delete", url, "--order", "Location"},
       2,
       QStringLiteral("delete takes no --order")},
      {"--json where nothing is listed", add({"--json"}), 2, QStringLiteral("add takes no --json")},
      {"a value that is the next option", add({"--description", "--help"}), 2,
       QStringLiteral("--description needs a value")},
      {"a value missing at the end",
       {"add", url, "--category"},
       2,
       QStringLiteral("--category needs a value")},
      {"option given twice", add({"--rating", "1", "--rating", "2"}), 2,
       QStringLiteral("--rating is given twice")},
      {"a word missing", {"category", "rename", "News"}, 2, QStringLiteral("a word is missing")},
      {"unknown command", {"lst"}, 2, QStringLiteral("unknown command lst")},
  };
  // Every field that add fills, one character too long.
  for (const char* field : {"Description", "Keyword", "Comments", "SiteInfo", "UserName",
                            "Password", "Custom1", "Custom2", "Custom3"}) {
    // The options are the field names in small letters, except for two that have a hyphen; they
    // are compared after lowering, so in their joined form.
    QByteArray option = QByteArray(field).toLower();
    if (option == "siteinfo") option = "site-info";
    if (option == "username") option = "user-name";
    cases.push_back({field, add({"--" + option, longer(loc, field)}), 1, tooLong(loc, field)});
  }
  return cases;
}

TEST_F(CliTest, BadInputIsRefusedWithItsMessageAndStatusAndStoresNothing) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  ASSERT_TRUE(addLocation(QStringLiteral("http://a.example/"), QStringLiteral("News")));
  storage.reset();
  // Both listings are taken once, before the first case. All cases run on the same store, so a
  // single comparison at the end shows whether any of them stored something.
  const QString before = cli({"list", "--json"}).out;
  const QString categoriesBefore = cli({"categories", "--json"}).out;

  for (const auto& c : badInputs()) {
    // The case with "--password -" takes its value from this input. The closing line feed is not
    // part of a password, so it is the tab that gets it refused.
    const CliRun run = cli(c.args, "two\tcolumns\n");
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
    if (c.status == 2) {
      // The message and the command's one line of usage, never the whole help.
      EXPECT_EQ(run.err.count('\n'), 2) << c.what << ": " << run.err.toStdString();
      EXPECT_TRUE(run.err.contains("\nUsage: brenvolt-cli ")) << c.what;
    }
    // Messages belong on standard error; a refused command leaves standard output empty.
    EXPECT_EQ(run.out, QString()) << c.what;
  }
  EXPECT_EQ(cli({"list", "--json"}).out, before);
  EXPECT_EQ(cli({"categories", "--json"}).out, categoriesBefore);
}

TEST_F(CliTest, ValuesThatFitAreStoredWhole) {
  const TableDesc& loc = LocationRecord::table();
  // The width counts characters, not bytes or UTF-16 units. With a width of 20 the password is 10
  // times é and 10 emoji: 20 characters, but 60 bytes in UTF-8 and 30 QChars. A limit on either of
  // the other counts would refuse it.
  const int width = loc.field(QStringLiteral("Password")).width;
  // As many characters as the field holds, each two or four bytes long.
  const QString password =
      QString(width / 2, QChar(0xE9)) + QString::fromUtf8("😀").repeated(width - width / 2);
  ASSERT_EQ(cli({"category", "add", "News"}).status, 0);
  CliRun add = cli({"add", "http://a.example/", "--category", "News", "--password", "-",
                    "--site-info", "two\nlines", "--description", "--dashes", "--comments=--ok"},
                   password.toUtf8() + "\n");
  // "--description --dashes" is a missing value; the value is given as --description=--dashes.
  EXPECT_EQ(add.status, 2);
  // Joined with "=", a value may begin with dashes. The password now ends in a carriage return and
  // a line feed, and neither may be stored with it. Unlike a description of a site, the site
  // information may hold a line feed.
  add = cli({"add", "http://a.example/", "--category", "News", "--password", "-", "--site-info",
             "two\nlines", "--description=--dashes"},
            password.toUtf8() + "\r\n");
  ASSERT_EQ(add.status, 0) << add.err.toStdString();
  // JSON listings have one object on each line, so the whole output can be parsed at once here
  // because there is a single record.
  const QJsonObject r =
      QJsonDocument::fromJson(cli({"list", "--json", "--show-passwords"}).out.toUtf8()).object();
  EXPECT_EQ(r.value("Password").toString(), password);
  EXPECT_EQ(r.value("SiteInfo").toString(), QStringLiteral("two\nlines"));
  EXPECT_EQ(r.value("Description").toString(), QStringLiteral("--dashes"));
}

TEST_F(CliTest, PlainListingsWriteNoControlCharacter) {
  ASSERT_EQ(cli({"category", "add", "News", "--description", "one\ttwo\nthree\x1b[2J\x7f"}).status,
            0);
  // Control characters come out as visible escapes, so one record stays on one line, its columns
  // stay apart, and the terminal gets no escape sequence to act on.
  EXPECT_EQ(cli({"categories"}).out, QStringLiteral("News\tone\\ttwo\\nthree\\x1B[2J\\x7F\n"));
  const QJsonObject c =
      QJsonDocument::fromJson(cli({"categories", "--json"}).out.toUtf8()).object();
  // The JSON form gives the stored value back exactly, which shows that the escapes above belong
  // to the plain listing and not to the data.
  EXPECT_EQ(c.value("Description").toString(), QStringLiteral("one\ttwo\nthree\x1b[2J\x7f"));
}

TEST_F(CliTest, HelpGivesTheCommandsAndTheExitStatus) {
  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains("Exit status: 0 done; 1 refused"));
  EXPECT_TRUE(help.out.contains("  check "));
  EXPECT_TRUE(help.out.contains("--password - reads the password"));
  // No arguments at all is a wrong command line: status 2, with the usage on standard error,
  // whereas help that was asked for goes to standard output with status 0.
  const CliRun none = cli(QByteArrayList{});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(none.err.contains("Usage: brenvolt-cli"));
  EXPECT_FALSE(none.err.contains("Exit status")) << "one line of usage, not the help";
}

TEST_F(CliTest, AFatalMessageIsWrittenOnce) {
  ASSERT_TRUE(addCategory(QStringLiteral("News")));
  storage.reset();
  QFile data(path(QStringLiteral("URLDATA.db")));
  ASSERT_TRUE(data.open(QIODevice::ReadWrite));
  // Opening for reading and writing keeps the old contents, so this overwrites the file from its
  // first byte and leaves anything beyond the 4096 bytes in place.
  data.write(QByteArray(4096, 'x'));  // not a data file any more
  data.close();
  const CliRun run = cli({"list"});
  EXPECT_EQ(run.status, 1);
  // The text appears once and there is a single line feed, so the failure is not reported again at
  // a higher level of the program.
  EXPECT_EQ(run.err.count("could not be opened"), 1) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

TEST_F(CliTest, ADamagedPageEndsTheListingWithAnError) {
  const int count = 1500;
  fillLocations(*storage, messages, count);
  storage.reset();
  const QString data = path(QStringLiteral("URLDATA.db"));
  // An undamaged copy, from which each round starts, so damage from one round does not carry over
  // to the next.
  const QString sound = path(QStringLiteral("sound.db"));
  ASSERT_TRUE(QFile::copy(data, sound));
  const qint64 size = QFile(data).size();

  // The full listing of the sound file is what every partial one is measured against, so it must
  // be complete before the loop starts.
  const QString whole = cli({"list", "--order", "Location"}).out;
  ASSERT_EQ(whole.count('\n'), count);

  // Damage at one place after another: a page the listing needs makes it fail
  // and name the file; a page it does not need (another key, a free page)
  // leaves the whole list. The listing is written as it is read, so a failed
  // one has written the whole lines before the damage, and its status says it
  // is not the whole list.
  int readErrors = 0;
  // Steps through the file in sixteenths: in one of 1,600,000 bytes, k = 4 damages it at 400,000.
  // Starting at 1 spares the very beginning, which the test before this one overwrites.
  for (int k = 1; k < 16; ++k) {
    // QFile::copy does not replace an existing file, so the damaged one has to go first.
    QFile::remove(data);
    ASSERT_TRUE(QFile::copy(sound, data));
    damageAt(data, size * k / 16);
    const CliRun list = cli({"list", "--order", "Location"});
    if (list.status == 0) {
      EXPECT_EQ(list.out.count('\n'), count) << "damage at " << k << "/16";
      EXPECT_EQ(list.err, QString()) << "damage at " << k << "/16";
    } else {
      EXPECT_EQ(list.status, 1) << "damage at " << k << "/16";
      // What was printed before the failure must be the true beginning of the list, with no wrong
      // or skipped record, and the next check wants it to end at a whole line.
      EXPECT_TRUE(whole.startsWith(list.out)) << "damage at " << k << "/16";
      EXPECT_TRUE(list.out.isEmpty() || list.out.endsWith('\n')) << "damage at " << k << "/16";
      // Named as damage, never mistaken for keys to rebuild.
      EXPECT_FALSE(list.err.contains("Invalid Key")) << list.err.toStdString();
      EXPECT_TRUE(list.err.contains("URLDATA.db")) << list.err.toStdString();
      // Counts the failures met while reading records, as apart from those reported with another
      // message.
      readErrors += list.err.contains("Record Retrieval Error") ? 1 : 0;
    }
  }
  // Without this the test could pass with each damaged place lying in a page that the listing
  // never reads.
  EXPECT_GT(readErrors, 0) << "no damage was met while reading";
}

TEST_F(CliTest, CheckNamesTheDamagedFile) {
  fillLocations(*storage, messages, 1500);
  storage.reset();
  // The two tables that were filled have files. The other three are reported as having none, which
  // is not damage: the last check below ends with status 0.
  EXPECT_EQ(cli({"check"}).out,
            QStringLiteral("URLDATA.db: ok\nURL_C.db: ok\nURL_H.db: no file\nURL_Y.db: no file\n"
                           "URL_Q.db: no file\n"));
  // The copy is made while the file is still sound, to be put back at the end.
  ASSERT_TRUE(QFile::copy(path(QStringLiteral("URLDATA.db")), path(QStringLiteral("sound.db"))));
  damageMiddle(path(QStringLiteral("URLDATA.db")));

  const CliRun check = cli({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(check.out.contains("URLDATA.db: damaged"));
  // Finding one damaged file does not stop the check; the next one is still examined and reported.
  EXPECT_TRUE(check.out.contains("URL_C.db: ok"));
  EXPECT_TRUE(check.err.contains("Damaged File: File (URLDATA.db) is damaged."))
      << check.err.toStdString();

  QFile::remove(path(QStringLiteral("URLDATA.db")));
  QFile::rename(path(QStringLiteral("sound.db")), path(QStringLiteral("URLDATA.db")));
  // With the sound file back the check succeeds again, so the earlier finding left no lasting
  // mark, and the listing still has all 1500 records.
  EXPECT_EQ(cli({"check"}).status, 0);
  EXPECT_EQ(cli({"list"}).out.count('\n'), 1500);
}

}  // namespace
