// brenvolt-cli import of files that are no bookmark file, or one built to cost: each ends
// within its time with a message, its memory bounded, and a store that took nothing in it
// unchanged. The peak memory of each run is measured and printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <functional>

#include "fakes/CliRunner.h"

using namespace bv;
using namespace bv::test;

namespace {

struct Ran {
  int status = -1;  // -1: killed (a time-out or a crash)
  std::string output;
  long peakMb = 0;
};

// Runs brenvolt-cli with its output in a file, killed after `seconds`; its peak memory.
Ran runMeasured(const QString& home, const QStringList& args, int seconds) {
  const QByteArray out = QFile::encodeName(home + "/../cli-output.txt");
  std::vector<QByteArray> words{QByteArray(BRENVOLT_CLI)};
  for (const QString& a : args) words.push_back(a.toUtf8());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The environment is made before the fork: the child only opens, duplicates and starts.
  QList<QByteArray> vars{"BRENVOLT_HOME=" + QFile::encodeName(home),
                         "BRENVOLT_PASSPHRASE=" + kTestPassphrase.toUtf8(),
                         "XDG_CONFIG_HOME=" + QFile::encodeName(home + "/../config")};
  for (char** e = environ; *e; ++e) {
    const QByteArray var(*e);
    const QByteArray name = var.left(var.indexOf('=') + 1);
    if (name != "BRENVOLT_HOME=" && name != "BRENVOLT_PASSPHRASE=" && name != "XDG_CONFIG_HOME=")
      vars << var;
  }
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    alarm(unsigned(seconds));
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Ran r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peakMb = usage.ru_maxrss / 1024;
  QFile f(QFile::decodeName(out));
  f.open(QIODevice::ReadOnly);
  r.output = f.readAll().toStdString();
  return r;
}

QByteArray repeated(const QByteArray& piece, qint64 times) {
  QByteArray b;
  b.reserve(piece.size() * times);
  for (qint64 i = 0; i < times; ++i) b += piece;
  return b;
}

QByteArray randomBytes() {
  QByteArray b(4 << 20, '\0');
  QRandomGenerator gen(7);
  gen.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
  return b;
}

// Memory bounds are for the usual build; the sanitizers' shadow memory takes as much again
// and more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryScale = 3;
#else
constexpr long kMemoryScale = 1;
#endif

// A bad file: its name and how it is made (none: an absolute name is a file already there,
// "fifo", "folder" and "unreadable" make one), the import's words after its name, and what the run
// must show: its status, a piece of its message, whether the store may take anything, the most
// memory it may take (MB, the program's own start included).
struct BadFile {
  const char* name;
  std::function<QByteArray()> contents;
  QStringList options;
  int status;
  const char* says;
  bool takesNothing;
  long maxMb;
};

void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.name;
}

class BadFilesTest : public ::testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    QDir().mkpath(home());
    ASSERT_EQ(runCli({"category", "add", "Kept"}, call()).status, 0);
    ASSERT_EQ(runCli({"add", "https://kept.example/", "--category", "Kept"}, call()).status, 0);
  }
  CliCall call() const { return CliCall{home(), dir.filePath(QStringLiteral("config"))}; }
  QString home() const { return dir.filePath(QStringLiteral("home")); }
  QString listing() { return runCli({"list", "--json"}, call()).out; }

  QTemporaryDir dir;
};

TEST_P(BadFilesTest, EndsWithAMessageInBoundedMemoryAndTakesNothingUnasked) {
  const BadFile& bad = GetParam();
  const QString name = QString::fromLatin1(bad.name);
  QString path = name.startsWith(u'/') ? name : dir.filePath(name);
  if (name == QLatin1String("unreadable")) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<A HREF=\"https://unread.example/\">x</A>\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
  } else if (name == QLatin1String("fifo")) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  } else if (name == QLatin1String("folder")) {
    ASSERT_TRUE(QDir().mkdir(path));
  } else if (bad.contents) {
    // Made in a process of its own: a program started later counts the memory its parent
    // ever took as its own.
    const pid_t maker = fork();
    if (maker == 0) {
      QFile f(path);
      const QByteArray bytes = bad.contents();
      const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
      _exit(written && f.flush() ? 0 : 1);
    }
    int made = -1;
    waitpid(maker, &made, 0);
    ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0);
  }
  const QString before = listing();
  const Ran r = runMeasured(home(), QStringList{"import", path} + bad.options, 60);
  std::printf("%s %s: status %d, %ld MB\n", bad.name, qPrintable(bad.options.join(' ')), r.status,
              r.peakMb);
  EXPECT_EQ(r.status, bad.status) << r.output;
  EXPECT_FALSE(QString::fromStdString(r.output).trimmed().isEmpty());
  EXPECT_NE(r.output.find(bad.says), std::string::npos) << r.output;
  EXPECT_LE(r.peakMb, bad.maxMb * kMemoryScale);
  EXPECT_EQ(runCli({"check"}, call()).status, 0);
  if (bad.takesNothing) {
    EXPECT_EQ(listing(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFilesTest,
    ::testing::Values(
        BadFile{"binary.bin", randomBytes, {"--type", "html"}, 0, "0 URL(s)", true, 200},
        BadFile{"binary.csv", randomBytes, {"--type", "csv"}, 0, "URL(s)", false, 200},
        BadFile{"binary.txt", randomBytes, {"--type", "text"}, 0, "0 URL(s)", true, 200},
        // 50 MB on one line, read as text and as HTML.
        BadFile{
            "line.txt", [] { return repeated("word ", 10 << 20); }, {}, 0, "0 URL(s)", true, 400},
        BadFile{
            "line.html", [] { return repeated("word ", 10 << 20); }, {}, 0, "0 URL(s)", true, 400},
        BadFile{"nul.html",
                [] {
                  static constexpr char kLine[] =
                      "<DL>\0<A HREF=\"http://n\0ul.example/\">\0</A>\n";
                  return repeated(QByteArray(kLine, sizeof kLine - 1), 1000);
                },
                {},
                0,
                "URL(s) imported",
                false,
                200},
        BadFile{"mixed.html",
                [] {
                  return repeated(
                      "<DT><A HREF=\"https://caf\xc3\xa9.example/\">Caf\xe9 \xff\xfe ok</A>\n",
                      100);
                },
                {},
                0,
                "1 URL(s) imported",
                false,
                200},
        BadFile{"nested.html",
                [] {
                  return repeated("<DT><H3>F</H3>\n<DL><p>\n", 100000) +
                         "<DT><A HREF=\"https://deep.example/\">Deep</A>\n" +
                         repeated("</DL><p>\n", 100000);
                },
                {},
                0,
                "1 URL(s) imported",
                false,
                300},
        BadFile{"attribute.html",
                [] {
                  return "<DT><A HREF=\"https://long.example/\" ICON=\"data:image/png;base64," +
                         repeated("A", 10 << 20) + "\">Long icon</A>\n";
                },
                {},
                0,
                "1 URL(s) imported",
                false,
                300},
        BadFile{"heading.html",
                [] { return "<H3>Never closed " + repeated("and goes on ", 100000) + "\n"; },
                {},
                0,
                "0 URL(s)",
                true,
                200},
        // A million links on one line, none with an address (no ":").
        BadFile{"links.html",
                [] { return repeated("<a href=\"page\">x</a>", 1000000); },
                {},
                0,
                "0 URL(s)",
                true,
                300},
        BadFile{"empty.html", [] { return QByteArray(); }, {}, 0, "0 URL(s)", true, 200},
        // The open quote takes the rest of the file into the address, which is then too
        // long to store: it is passed over, and the message says so.
        BadFile{"quote.csv",
                [] {
                  return "url,title\n\"https://open.example/," +
                         repeated("never closed ", 1700000) + "\n";
                },
                {"--type", "csv"},
                0,
                "0 URL(s) imported. 1 passed over: 1 address longer than 255 characters.",
                true,
                400},
        BadFile{"folder", {}, {}, 1, "Is a directory", true, 200},
        BadFile{"fifo", {}, {}, 1, "Not a regular file", true, 200},
        BadFile{"unreadable", {}, {}, 1, "Permission denied", true, 200},
        BadFile{"/dev/zero", {}, {}, 1, "Not a regular file", true, 200}),
    [](const auto& info) {
      QString n = QString::fromLatin1(info.param.name).section(u'/', -1);
      n.replace(u'.', u'_');
      return n.toStdString();
    });

}  // namespace
