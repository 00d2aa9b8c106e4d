#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "fakes/ScriptedMessages.h"
#include "locations/LaunchTarget.h"
#include "platform/linux/DesktopLauncher.h"

namespace bv {
namespace {

using test::ScriptedMessages;

// Lists are compared as text, one item a line, so that a failure shows readable lines.
std::string lines(const QStringList& list) {
  return list.join(u'\n').toStdString();
}

// Opens only the files it is told about and writes down every call, in order.
class RecordingLauncher : public Launcher {
 public:
  int shellOpen(const QString& file, const QString& parameters, const QString& directory) override {
    events << QStringLiteral("open [%1] [%2]%3").arg(file, parameters, in(directory));
    const auto it = results.find(file);
    return it == results.end() ? shell::kFileNotFound : it->second;
  }
  bool startProgram(const QString& commandLine, const QString& directory) override {
    events << QStringLiteral("start [%1]%2").arg(commandLine, in(directory));
    return programStarts;
  }
  void setWaitCursor(bool on) override { events << (on ? "wait cursor" : "normal cursor"); }

  std::map<QString, int> results;  // by file; any other file is not found
  bool programStarts = false;
  QStringList events;

 private:
  static QString in(const QString& directory) {
    return directory.isEmpty() ? QString() : QStringLiteral(" in [%1]").arg(directory);
  }
};

struct LaunchCase {
  const char* name = "";
  QString target = {};
  QString directory = {};
  std::map<QString, int> results = {};  // what the launcher opens; anything else is not found
  bool programStarts = false;
  QStringList events = {};
  QString messageTitle = {};  // empty when nothing is reported
  QString messageText = {};
};

TEST(LaunchTarget, TriesTheWholeTextThenSplitsItAndFinallyStartsIt) {
  const QString a300(300, u'a');
  const QString x300(300, u'x');
  const std::vector<LaunchCase> cases = {
      {.name = "a URL opens at the first attempt",
       .target = "https://example.com/docs/   ",
       .results = {{"https://example.com/docs/", 42}},
       .events = {"open [https://example.com/docs/] []"}},
      {.name = "a quoted program path is split at its closing quote",
       .target = R"("/opt/My Editor/edit"   -n  today.txt  )",
       .results = {{"/opt/My Editor/edit", 42}},
       .events = {R"(open ["/opt/My Editor/edit"   -n  today.txt] [])",
                  "open [/opt/My Editor/edit] [-n  today.txt]"}},
      {.name = "an unquoted command line opening at its first blank is not walked",
       .target = "editor today.txt notes.txt",
       .results = {{"editor", 42}},
       .events = {"open [editor today.txt notes.txt] []", "open [editor] [today.txt notes.txt]"}},
      {.name = "an unquoted program path with blanks is found from the end",
       .target = "/opt/My Editor/edit today notes.txt",
       .results = {{"/opt/My Editor/edit", 42}},
       .events = {"open [/opt/My Editor/edit today notes.txt] []",
                  "open [/opt/My] [Editor/edit today notes.txt]",
                  "open [/opt/My Editor/edit today] [notes.txt]",
                  "open [/opt/My Editor/edit] [today notes.txt]"}},
      {.name = "the program start takes the program part of the last split",
       .target = "tool --flag value",
       .programStarts = true,
       .events = {"open [tool --flag value] []", "open [tool] [--flag value]",
                  "open [tool --flag] [value]", "open [tool] [--flag value]", "wait cursor",
                  "start [tool]", "normal cursor"}},
      {.name = "a blank-only target fails everything and is reported",
       .target = "   ",
       .events = {"open [] []", "open [] []", "wait cursor", "start []", "normal cursor"},
       .messageTitle = "Error Code 2",
       .messageText = "Could not start ."},
      {.name = "a document type without a handler is reported with the handler's result",
       .target = "/home/u/report.xyz  ",
       .results = {{"/home/u/report.xyz", 31}},
       .events = {"open [/home/u/report.xyz] []", "open [/home/u/report.xyz] []", "wait cursor",
                  "start [/home/u/report.xyz]", "normal cursor"},
       .messageTitle = "Error Code 31",
       .messageText = "Could not start /home/u/report.xyz."},
      {.name = "the title carries the last result; a blank at position 3 is walked",
       .target = "ab c",
       .results = {{"ab", 3}},
       .events = {"open [ab c] []", "open [ab] [c]", "open [ab] [c]", "wait cursor", "start [ab]",
                  "normal cursor"},
       .messageTitle = "Error Code 3",
       .messageText = "Could not start ab c."},
      {.name = "a blank at position 2 is not walked",
       .target = "a b",
       .programStarts = true,
       .events = {"open [a b] []", "open [a] [b]", "wait cursor", "start [a]", "normal cursor"}},
      {.name = "a quote that is never closed only loses the quote",
       .target = R"("/opt/edit today.txt)",
       .programStarts = true,
       .events = {R"(open ["/opt/edit today.txt] [])", "open [/opt/edit today.txt] []",
                  "wait cursor", "start [/opt/edit today.txt]", "normal cursor"}},
      {.name = "the split parameters are cut to 255 characters",
       .target = R"("prog" )" + a300,
       .results = {{"prog", 42}},
       .events = {R"(open ["prog" )" + a300 + "] []", "open [prog] [" + a300.left(255) + "]"}},
      {.name = "the command line of the program start is cut to 255 characters",
       .target = x300,
       .programStarts = true,
       .events = {"open [" + x300 + "] []", "open [" + x300 + "] []", "wait cursor",
                  "start [" + x300.left(255) + "]", "normal cursor"}},
      {.name = "the directory without trailing blanks goes with every call",
       .target = "notes.txt",
       .directory = "/srv/my docs   ",
       .programStarts = true,
       .events = {"open [notes.txt] [] in [/srv/my docs]", "open [notes.txt] [] in [/srv/my docs]",
                  "wait cursor", "start [notes.txt] in [/srv/my docs]", "normal cursor"}},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingLauncher launcher;
    launcher.results = c.results;
    launcher.programStarts = c.programStarts;
    ScriptedMessages messages;

    LaunchTarget(c.target, c.directory, launcher, messages);

    EXPECT_EQ(lines(launcher.events), lines(c.events));
    if (c.messageTitle.isEmpty()) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      const Message& m = messages.shown.front();
      EXPECT_EQ(m.title, c.messageTitle);
      EXPECT_EQ(m.text, c.messageText);
      EXPECT_EQ(m.icon, MessageIcon::Information);
      EXPECT_EQ(m.buttons, std::vector<Button>{Button::Ok});
    }
  }
}

// Stands in for xdg-open: writes its working directory and its arguments as one tab-separated
// line, then exits as told.
constexpr char kFakeHandler[] = R"(#!/bin/sh
line=$(pwd -P)
for arg in "$@"; do line="$line	$arg"; done
printf '%s\n' "$line" >> "$BV_FAKE_HANDLER_LOG"
if [ -n "$BV_FAKE_HANDLER_SLEEP" ]; then
  sleep "$BV_FAKE_HANDLER_SLEEP"
  printf 'finished\n' >> "$BV_FAKE_HANDLER_LOG"
fi
exit "${BV_FAKE_HANDLER_EXIT:-0}"
)";

// A program that writes its working directory and then its arguments, one a line.
constexpr char kFakeProgram[] = R"(#!/bin/sh
{ pwd -P; for arg in "$@"; do printf '%s\n' "$arg"; done; } > "$BV_FAKE_PROGRAM_LOG.part"
mv "$BV_FAKE_PROGRAM_LOG.part" "$BV_FAKE_PROGRAM_LOG"
)";

QStringList linesOf(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  if (text.endsWith(u'\n')) text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Waits for what a detached process writes.
QStringList linesWhenWritten(const QString& file, const QString& lastLine = {}) {
  QDeadlineTimer deadline(5000);
  auto done = [&] {
    return QFileInfo::exists(file) && (lastLine.isEmpty() || linesOf(file).contains(lastLine));
  };
  while (!done() && !deadline.hasExpired()) QThread::msleep(10);
  return linesOf(file);
}

class DesktopLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedPath = qgetenv("PATH");
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    writeScript(path("bin/xdg-open"), kFakeHandler);
    qputenv("PATH", path("bin").toLocal8Bit() + ':' + savedPath);
    qputenv("BV_FAKE_HANDLER_LOG", handlerLog().toLocal8Bit());
    qputenv("BV_FAKE_PROGRAM_LOG", programLog().toLocal8Bit());
  }
  void TearDown() override {
    qputenv("PATH", savedPath);
    for (const char* name : {"BV_FAKE_HANDLER_LOG", "BV_FAKE_PROGRAM_LOG", "BV_FAKE_HANDLER_EXIT",
                             "BV_FAKE_HANDLER_SLEEP"})
      qunsetenv(name);
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  QString canonical(const QString& name) const { return QDir(path(name)).canonicalPath(); }
  QString handlerLog() const { return path("handler.log"); }
  QString programLog() const { return path("program.log"); }

  // One line per run of the handler: its working directory, then its arguments, tab-separated.
  QStringList handlerCalls() const { return linesOf(handlerLog()); }
  static QString call(const QString& directory, const QString& argument) {
    return directory + u'\t' + argument;
  }
  void handlerExits(int code) { qputenv("BV_FAKE_HANDLER_EXIT", QByteArray::number(code)); }

  QString document(const QString& name) {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("content\n");
    return f.fileName();
  }
  QString program(const QString& name) {
    writeScript(path(name), kFakeProgram);
    return path(name);
  }
  static void writeScript(const QString& file, const char* text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  QTemporaryDir dir;
  QByteArray savedPath;
  DesktopLauncher launcher;
  ScriptedMessages messages;
};

TEST_F(DesktopLauncherTest, LocationReachesTheHandlerAsOneUnchangedArgument) {
  const QStringList locations = {
      "https://example.com/search?q=a;b&c=$(touch pwned)",
      R"(http://example.com/`touch pwned`/it's "quoted"|touch pwned)",
      "http://example.com/a b/  c d  ",
      "mailto:someone@example.com?subject=Hi there; $(touch pwned) > pwned",
      "file:///no such folder/notes.txt",
      "x-custom+scheme.1:whatever & touch pwned",
      "https://example.com/\u00e4\u00f6\u00fc/\u65e5\u672c",
  };
  for (const QString& location : locations) {
    SCOPED_TRACE(location.toStdString());
    QFile::remove(handlerLog());

    EXPECT_GT(launcher.shellOpen(location, "", dir.path()), 32);

    EXPECT_EQ(lines(handlerCalls()), lines({call(canonical("."), location)}));
  }
  EXPECT_FALSE(QFileInfo::exists(path("pwned")));
}

TEST_F(DesktopLauncherTest, HandlerExitCodeGivesTheResult) {
  const QString report = document("report.qqq");
  const struct {
    int exitCode;
    int result;
  } cases[] = {
      {0, shell::kOpened},        {2, shell::kFileNotFound}, {3, shell::kNoAssociation},
      {4, shell::kNoAssociation}, {5, shell::kAccessDenied}, {1, shell::kAssociationIncomplete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    QFile::remove(handlerLog());
    handlerExits(c.exitCode);

    EXPECT_EQ(launcher.shellOpen(report, "", ""), c.result);

    EXPECT_EQ(lines(handlerCalls()), lines({call(QDir::current().canonicalPath(), report)}));
  }
}

TEST_F(DesktopLauncherTest, DocumentWithoutHandlerEndsWithErrorCode31) {
  const QString report = document("report.qqq");
  for (int exitCode : {3, 4}) {
    SCOPED_TRACE(exitCode);
    QFile::remove(handlerLog());
    messages.shown.clear();
    handlerExits(exitCode);

    LaunchTarget(report + "  ", "", launcher, messages);

    EXPECT_EQ(handlerCalls().size(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error Code 31");
    EXPECT_EQ(messages.shown[0].text, "Could not start " + report + ".");
  }
}

TEST_F(DesktopLauncherTest, MissingFileIsNotFoundWithoutAskingTheHandler) {
  EXPECT_EQ(launcher.shellOpen(path("gone.txt"), "", ""), shell::kFileNotFound);
  EXPECT_EQ(launcher.shellOpen("gone.txt", "", dir.path()), shell::kFileNotFound);
  EXPECT_EQ(launcher.shellOpen(R"(C:\Program Files\gone.exe)", "", ""), shell::kFileNotFound);

  LaunchTarget("gone.txt", dir.path(), launcher, messages);

  EXPECT_TRUE(handlerCalls().isEmpty());
  EXPECT_EQ(lines(messages.titles()), "Error Code 2");
}

TEST_F(DesktopLauncherTest, NoHandlerOnThePathIsNoAssociation) {
  qputenv("PATH", path("nothing here").toLocal8Bit());
  EXPECT_EQ(launcher.shellOpen(document("report.qqq"), "", ""), shell::kNoAssociation);
}

TEST_F(DesktopLauncherTest, RelativeDocumentOpensInTheDirectoryWithoutChangingTheCurrentOne) {
  ASSERT_TRUE(QDir().mkpath(path("my docs")));
  document("my docs/notes.qqq");
  const QString current = QDir::currentPath();

  LaunchTarget("notes.qqq  ", path("my docs") + "  ", launcher, messages);

  EXPECT_EQ(lines(handlerCalls()), lines({call(canonical("my docs"), path("my docs/notes.qqq"))}));
  EXPECT_EQ(QDir::currentPath(), current);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DesktopLauncherTest, ProgramIsStartedWithTheArgumentsSplitFromTheTarget) {
  const QString show = program("My Tools/show args");
  const struct {
    const char* name;
    QString target;
    QStringList arguments;
  } cases[] = {
      {"quoted program path",
       '"' + show + R"(" one "two three" $(touch pwned);x)",
       {"one", "two three", "$(touch", "pwned);x"}},
      {"unquoted program path, split from the end",
       show + ' ' + path("today notes.txt"),
       {path("today"), "notes.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(programLog());

    LaunchTarget(c.target, "", launcher, messages);

    EXPECT_EQ(lines(linesWhenWritten(programLog()).mid(1)), lines(c.arguments));
    EXPECT_TRUE(handlerCalls().isEmpty());
    EXPECT_TRUE(messages.shown.empty());
  }
  EXPECT_FALSE(QFileInfo::exists(path("pwned")));
}

TEST_F(DesktopLauncherTest, StartProgramPassesItsArgumentsLiterally) {
  const QString show = program("My Tools/show args");
  ASSERT_TRUE(QDir().mkpath(path("work")));

  EXPECT_TRUE(launcher.startProgram('"' + show + R"(" 'a;b' $(id) "c  d" `id`)", path("work")));

  // Only double quotes group; single quotes, $( ) and backquotes are plain characters.
  EXPECT_EQ(lines(linesWhenWritten(programLog())),
            lines({canonical("work"), "'a;b'", "$(id)", "c  d", "`id`"}));
  EXPECT_FALSE(launcher.startProgram(document("notes.txt"), ""));
  EXPECT_FALSE(launcher.startProgram("   ", ""));
  EXPECT_FALSE(launcher.startProgram('"' + show + '"', path("no such folder")));
}

TEST_F(DesktopLauncherTest, HandlerStillRunningAfterTheTimeOutCountsAsOpenedAndKeepsRunning) {
  DesktopLauncher impatient(200);
  qputenv("BV_FAKE_HANDLER_SLEEP", "1");
  QElapsedTimer clock;
  clock.start();

  EXPECT_GT(impatient.shellOpen("https://example.com/", "", ""), 32);

  EXPECT_LT(clock.elapsed(), 900);
  EXPECT_EQ(linesWhenWritten(handlerLog(), "finished").value(1), "finished");
}

}  // namespace
}  // namespace bv
