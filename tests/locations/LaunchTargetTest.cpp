/*
 * Checks how the text of a location becomes an opened document or a started program. A table of
 * cases first runs launchTarget over a launcher that only records, which pins the order of
 * attempts, the question and the failure report. The fixture tests then run DesktopLauncher with
 * real processes: a script named xdg-open at the front of PATH and small scripts as programs,
 * which log their working directory and arguments in the test's folder. The scripts are steered by
 * environment variables that belong to the whole test process, so TearDown has to put them back.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "fakes/RecordingServices.h"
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

// One row of the table. The rows use designated initializers, so fields must stay in the order in
// which the rows name them; a field left out keeps the default given here.
struct LaunchCase {
  const char* name = "";
  QString target = {};
  QString directory = {};
  std::map<QString, int> results = {};       // what the launcher opens; anything else is not found
  std::map<QString, QString> programs = {};  // the names the launcher knows as programs
  bool programStarts = true;
  std::vector<Button> answers = {};  // to the question
  // The launcher's calls in their exact order. Looking up a program leaves no event, so a name
  // found at once shows no "open" before the wait cursor.
  QStringList events = {};
  QString question = {};  // empty when none is asked
  LaunchResult result = LaunchResult::Opened;
  QString failureTitle = {};  // empty when nothing is reported
  QString failureText = {};
};

// The attempts go from the whole text without trailing blanks, to the part before the first blank
// or closing quote, to ever shorter parts cut at a blank from the end. "Example site" thus opens
// "Example site", then "Example" as the first part, then "Example" again from the end. In these
// cases a text known as a program is asked about and never opened.
TEST(LaunchTarget, OpensLocationsAndDocumentsAndStartsProgramsOnlyWhenTheUserSaysYes) {
  const QString a300(300, u'a');
  const QString x300(300, u'x');
  // The launcher knows only these first 255 characters as a program, so that case succeeds only
  // when the command line is cut there; the two attempts to open before it still carry all 300.
  const QString x255 = x300.left(255);
  // A result of 42 counts as opened, while 3 and 31 are failures whose number goes into the title.
  // Positions of blanks count from 1: "ab c" has its blank at 3 and is tried again from the end,
  // "a b" has it at 2 and is not. Double quotes keep "c  d" together as one argument, with both
  // blanks; single quotes are plain characters, so 'e f' becomes two arguments.
  const std::vector<LaunchCase> cases = {
      {.name = "a URL opens at the first attempt, without a question",
       .target = "https://example.com/docs/   ",
       .results = {{"https://example.com/docs/", 42}},
       .events = {"open [https://example.com/docs/]"}},
      {.name = "a document split from its parameters opens without a question",
       .target = "notes.txt extra words",
       .results = {{"notes.txt", 42}},
       .events = {"open [notes.txt extra words]", "open [notes.txt]"}},
      {.name = "a quoted program path is split at its closing quote",
       .target = R"("/opt/My Editor/edit"   -n  "to day.txt"  )",
       .programs = {{"/opt/My Editor/edit", "/opt/My Editor/edit"}},
       .answers = {Button::Yes},
       .events = {R"(open ["/opt/My Editor/edit"   -n  "to day.txt"])", "wait cursor",
                  "start [/opt/My Editor/edit] [-n] [to day.txt]", "normal cursor"},
       .question = R"(Start the program "/opt/My Editor/edit" with the arguments "-n" )"
                   R"("to day.txt"?)"},
      {.name = "a program found on the search path is named by its path",
       .target = "editor today.txt notes.txt",
       .programs = {{"editor", "/usr/bin/editor"}},
       .answers = {Button::Yes},
       .events = {"open [editor today.txt notes.txt]", "wait cursor",
                  "start [/usr/bin/editor] [today.txt] [notes.txt]", "normal cursor"},
       .question = R"(Start the program "/usr/bin/editor" with the arguments "today.txt" )"
                   R"("notes.txt"?)"},
      {.name = "an unquoted program path with blanks is found from the end",
       .target = "/opt/My Editor/edit today notes.txt",
       .programs = {{"/opt/My Editor/edit", "/opt/My Editor/edit"}},
       .answers = {Button::Yes},
       .events = {"open [/opt/My Editor/edit today notes.txt]", "open [/opt/My]",
                  "open [/opt/My Editor/edit today]", "wait cursor",
                  "start [/opt/My Editor/edit] [today] [notes.txt]", "normal cursor"},
       .question = R"(Start the program "/opt/My Editor/edit" with the arguments "today" )"
                   R"("notes.txt"?)"},
      {.name = "No starts nothing and tries nothing more",
       .target = "/usr/bin/touch pwned",
       .programs = {{"/usr/bin/touch", "/usr/bin/touch"}},
       .answers = {Button::No},
       .events = {"open [/usr/bin/touch pwned]"},
       .question = R"(Start the program "/usr/bin/touch" with the argument "pwned"?)",
       .result = LaunchResult::Declined},
      {.name = "shell characters are plain characters of the arguments",
       .target = R"(tool a;b $(id) "c  d" 'e f' `id` > out)",
       .programs = {{"tool", "/bin/tool"}},
       .answers = {Button::Yes},
       .events = {R"(open [tool a;b $(id) "c  d" 'e f' `id` > out])", "wait cursor",
                  "start [/bin/tool] [a;b] [$(id)] [c  d] ['e] [f'] [`id`] [>] [out]",
                  "normal cursor"},
       .question = R"x(Start the program "/bin/tool" with the arguments "a;b" "$(id)" "c  d" )x"
                   R"x("'e" "f'" "`id`" ">" "out"?)x"},
      {.name = "a program named alone is asked about without arguments",
       .target = "xterm",
       .programs = {{"xterm", "/usr/bin/xterm"}},
       .answers = {Button::Yes},
       .events = {"wait cursor", "start [/usr/bin/xterm]", "normal cursor"},
       .question = R"(Start the program "/usr/bin/xterm"?)"},
      {.name = "a quote that is never closed only loses the quote",
       .target = R"("/opt/edit today.txt)",
       .programs = {{"/opt/edit", "/opt/edit"}},
       .answers = {Button::Yes},
       .events = {R"(open ["/opt/edit today.txt])", "open [/opt/edit today.txt]", "wait cursor",
                  "start [/opt/edit] [today.txt]", "normal cursor"},
       .question = R"(Start the program "/opt/edit" with the argument "today.txt"?)"},
      {.name = "a program that does not start is reported",
       .target = "tool",
       .programs = {{"tool", "/bin/tool"}},
       .programStarts = false,
       .answers = {Button::Yes},
       .events = {"wait cursor", "start [/bin/tool]", "normal cursor"},
       .question = R"(Start the program "/bin/tool"?)",
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 2",
       .failureText = "Could not start tool."},
      {.name = "a text that names no program fails without a question",
       .target = "Example site",
       .events = {"open [Example site]", "open [Example]", "open [Example]"},
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 2",
       .failureText = "Could not start Example site."},
      {.name = "a blank-only target fails everything and is reported",
       .target = "   ",
       .events = {"open []", "open []"},
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 2",
       .failureText = "Could not start ."},
      {.name = "a document type without a handler is reported with the handler's result",
       .target = "/home/u/report.xyz  ",
       .results = {{"/home/u/report.xyz", 31}},
       .events = {"open [/home/u/report.xyz]", "open [/home/u/report.xyz]"},
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 31",
       .failureText = "Could not start /home/u/report.xyz."},
      {.name = "the title carries the last result; a blank at position 3 is walked",
       .target = "ab c",
       .results = {{"ab", 3}},
       .events = {"open [ab c]", "open [ab]", "open [ab]"},
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 3",
       .failureText = "Could not start ab c."},
      {.name = "a blank at position 2 is not walked",
       .target = "a b",
       .events = {"open [a b]", "open [a]"},
       .result = LaunchResult::Failed,
       .failureTitle = "Error Code 2",
       .failureText = "Could not start a b."},
      {.name = "the split parameters are cut to 255 characters",
       .target = R"("prog" )" + a300,
       .programs = {{"prog", "/bin/prog"}},
       .answers = {Button::Yes},
       .events = {R"(open ["prog" )" + a300 + "]", "wait cursor",
                  "start [/bin/prog] [" + a300.left(255) + "]", "normal cursor"},
       .question = R"(Start the program "/bin/prog" with the argument ")" + a300.left(255) + "\"?"},
      {.name = "the command line of the program start is cut to 255 characters",
       .target = x300,
       .programs = {{x255, "/bin/x"}},
       .answers = {Button::Yes},
       .events = {"open [" + x300 + "]", "open [" + x300 + "]", "wait cursor", "start [/bin/x]",
                  "normal cursor"},
       .question = R"(Start the program "/bin/x"?)"},
      {.name = "the directory without trailing blanks goes with every call",
       .target = "tool notes.txt",
       .directory = "/srv/my docs   ",
       .programs = {{"tool", "/bin/tool"}},
       .answers = {Button::Yes},
       .events = {"open [tool notes.txt] in [/srv/my docs]", "wait cursor",
                  "start [/bin/tool] [notes.txt] in [/srv/my docs]", "normal cursor"},
       .question = R"(Start the program "/bin/tool" with the argument "notes.txt"?)"},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingLauncher launcher;
    launcher.opens = false;
    // This is where the "Error Code 2" comes from in the rows that fail without a result of their
    // own.
    launcher.otherwise = shell::kFileNotFound;
    launcher.results = c.results;
    launcher.programs = c.programs;
    launcher.programStarts = c.programStarts;
    ScriptedMessages messages;
    // The answers are queued in the order the messages must come, the question before the failure
    // report. A message beyond the queue fails the test when it is asked, and an answer left over
    // fails it when `messages` goes at the end of this pass.
    for (Button b : c.answers) messages.answer(b);
    if (!c.failureTitle.isEmpty()) messages.expect(c.failureTitle);

    EXPECT_EQ(launchTarget(c.target, c.directory, launcher, messages), c.result);

    EXPECT_EQ(lines(launcher.events), lines(c.events));
    // Counts the messages accounted for. The comparison at the end of the pass then shows that no
    // other message came, which for a row with neither question nor failure means none at all.
    size_t next = 0;
    if (!c.question.isEmpty()) {
      // ASSERT leaves the whole test, remaining rows included, because the index in the next step
      // would run past the end.
      ASSERT_GT(messages.shown.size(), next);
      const Message& q = messages.shown[next++];
      EXPECT_EQ(q.title, "Start Program");
      EXPECT_EQ(q.text, c.question);
      EXPECT_EQ(q.buttons, (std::vector<Button>{Button::Yes, Button::No}));
      // Taking the default must not start a program; it needs a chosen Yes.
      EXPECT_EQ(q.defaultButton, Button::No);
    }
    if (!c.failureTitle.isEmpty()) {
      ASSERT_GT(messages.shown.size(), next);
      const Message& m = messages.shown[next++];
      EXPECT_EQ(m.title, c.failureTitle);
      EXPECT_EQ(m.text, c.failureText);
      EXPECT_EQ(m.icon, MessageIcon::Information);
      EXPECT_EQ(m.buttons, std::vector<Button>{Button::Ok});
    }
    EXPECT_EQ(messages.shown.size(), next);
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

// A missing file gives an empty list, so a script that never ran looks like one that wrote
// nothing. Only one line end is taken off: "x\n\n" gives "x" and an empty line, which keeps an
// empty last argument visible.
QStringList linesOf(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  if (text.endsWith(u'\n')) text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Waits for what a detached process writes.
QStringList linesWhenWritten(const QString& file, const QString& lastLine = {}) {
  // When the time runs out the caller gets whatever is there, and its own comparison reports the
  // failure.
  QDeadlineTimer deadline(5000);
  // That the file exists is enough for the program's log, since the script writes a .part file and
  // renames it when complete. The handler appends to its log bit by bit, so a test that needs a
  // later line must name it in `lastLine`.
  auto done = [&] {
    return QFileInfo::exists(file) && (lastLine.isEmpty() || linesOf(file).contains(lastLine));
  };
  while (!done() && !deadline.hasExpired()) QThread::msleep(10);
  return linesOf(file);
}

// Each test gets a folder of its own with bin/xdg-open in it. The handler's behaviour is chosen by
// the variables for its exit code and sleep, its calls are read back from handler.log, and the
// programs write to program.log.
class DesktopLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Taken before PATH is changed, for TearDown to put back.
    savedPath = qgetenv("PATH");
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    writeScript(path("bin/xdg-open"), kFakeHandler);
    // The folder goes in front, so the fake handler is found before an installed xdg-open, while
    // sh, touch and sleep are still found behind it.
    qputenv("PATH", path("bin").toLocal8Bit() + ':' + savedPath);
    qputenv("BV_FAKE_HANDLER_LOG", handlerLog().toLocal8Bit());
    qputenv("BV_FAKE_PROGRAM_LOG", programLog().toLocal8Bit());
  }
  void TearDown() override {
    qputenv("PATH", savedPath);
    // The exit code and the sleep are set by single tests only, but are cleared after each one so
    // that they do not reach the handler of the next.
    for (const char* name : {"BV_FAKE_HANDLER_LOG", "BV_FAKE_PROGRAM_LOG", "BV_FAKE_HANDLER_EXIT",
                             "BV_FAKE_HANDLER_SLEEP"})
      qunsetenv(name);
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  // The scripts print their directory with pwd -P, which resolves links; a temporary folder
  // reached through a link would not match its plain path.
  QString canonical(const QString& name) const { return QDir(path(name)).canonicalPath(); }
  QString handlerLog() const { return path("handler.log"); }
  QString programLog() const { return path("program.log"); }

  // One line per run of the handler: its working directory, then its arguments, tab-separated.
  QStringList handlerCalls() const { return linesOf(handlerLog()); }
  // Has the form in which the handler logs a call with one argument. A location split in two would
  // show a further tab and differ.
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
    // Writes out what is still buffered, so that the script is whole before it gets its execute
    // bit.
    f.close();
    // Without the execute bit the search on PATH would pass over the fake xdg-open, and the
    // programs could not be started.
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  QTemporaryDir dir;
  QByteArray savedPath;
  DesktopLauncher launcher;
  ScriptedMessages messages;
};

TEST_F(DesktopLauncherTest, LocationReachesTheHandlerAsOneUnchangedArgument) {
  // Quotes, blanks, semicolons and substitutions must all arrive as they are, trailing blanks
  // included, for it is launchTarget that trims and not shellOpen. The file: address goes to the
  // handler although its folder does not exist, unlike a plain path, and a scheme with a plus, a
  // dot and a digit still counts as a location.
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
    // The handler appends, so the lines of the pass before would be counted with this one.
    QFile::remove(handlerLog());

    // Results above 32 mean opened, as with the Windows ShellExecute function.
    EXPECT_GT(launcher.shellOpen(location, dir.path()), 32);

    EXPECT_EQ(lines(handlerCalls()), lines({call(canonical("."), location)}));
  }
  // The handler runs in this folder, so a "touch pwned" carried out by a shell would have left the
  // file here.
  EXPECT_FALSE(QFileInfo::exists(path("pwned")));
}

// Exit codes 3 and 4 share one result; each of the other codes listed has its own.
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

    EXPECT_EQ(launcher.shellOpen(report, ""), c.result);

    // With an empty directory the handler runs in the current directory of the test process.
    EXPECT_EQ(lines(handlerCalls()), lines({call(QDir::current().canonicalPath(), report)}));
  }
}

TEST_F(DesktopLauncherTest, DocumentWithoutHandlerEndsWithErrorCode31) {
  const QString report = document("report.qqq");
  for (int exitCode : {3, 4}) {
    SCOPED_TRACE(exitCode);
    QFile::remove(handlerLog());
    // The list of shown messages only grows, so it is emptied for the count in this pass.
    messages.shown.clear();
    messages.expect("Error Code 31");
    handlerExits(exitCode);

    EXPECT_EQ(launchTarget(report + "  ", "", launcher, messages), LaunchResult::Failed);

    // The path has no blank to split at, so the whole text and its first part are the same and the
    // handler is asked twice before the failure is reported.
    EXPECT_EQ(handlerCalls().size(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error Code 31");
    EXPECT_EQ(messages.shown[0].text, "Could not start " + report + ".");
  }
}

TEST_F(DesktopLauncherTest, MissingFileIsNotFoundWithoutAskingTheHandler) {
  // Meant for the launchTarget call further down; shellOpen only returns a result and shows no
  // message.
  messages.expect(QStringLiteral("Error Code 2"));
  EXPECT_EQ(launcher.shellOpen(path("gone.txt"), ""), shell::kFileNotFound);
  EXPECT_EQ(launcher.shellOpen("gone.txt", dir.path()), shell::kFileNotFound);
  // The "C:" must not be taken for the scheme of a location, or the path would go to the handler.
  EXPECT_EQ(launcher.shellOpen(R"(C:\Program Files\gone.exe)", ""), shell::kFileNotFound);

  launchTarget("gone.txt", dir.path(), launcher, messages);

  EXPECT_TRUE(handlerCalls().isEmpty());
  EXPECT_EQ(lines(messages.titles()), "Error Code 2");
}

TEST_F(DesktopLauncherTest, NoHandlerOnThePathIsNoAssociation) {
  // The launcher was built before this change, so the test also requires that the handler is
  // looked up at the time of the call.
  qputenv("PATH", path("nothing here").toLocal8Bit());
  EXPECT_EQ(launcher.shellOpen(document("report.qqq"), ""), shell::kNoAssociation);
}

TEST_F(DesktopLauncherTest, RelativeDocumentOpensInTheDirectoryWithoutChangingTheCurrentOne) {
  ASSERT_TRUE(QDir().mkpath(path("my docs")));
  document("my docs/notes.qqq");
  const QString current = QDir::currentPath();

  // Both the name and the directory carry trailing blanks, and neither may reach the handler.
  launchTarget("notes.qqq  ", path("my docs") + "  ", launcher, messages);

  // The relative name arrives joined to its directory, which is also where the handler runs. One
  // line means that the first attempt succeeded and no other followed.
  EXPECT_EQ(lines(handlerCalls()), lines({call(canonical("my docs"), path("my docs/notes.qqq"))}));
  // The current directory belongs to the whole process, so a change would move the relative paths
  // of everything else running in it.
  EXPECT_EQ(QDir::currentPath(), current);
}

TEST_F(DesktopLauncherTest, FindsProgramsButNeverDocumentsFoldersOrLocations) {
  const QString show = program("My Tools/show args");
  const QString touch = QStandardPaths::findExecutable("touch");
  ASSERT_FALSE(touch.isEmpty());
  const QString executableDocument = document("report.txt");
  // The execute bit alone must not make a program of a text document.
  ASSERT_TRUE(QFile::setPermissions(executableDocument, QFile::ReadOwner | QFile::ExeOwner));
  ASSERT_TRUE(QDir().mkpath(path("folder")));
  writeScript(path("bin/on-path"), kFakeProgram);
  // An empty `program` means that none is found. The row "a document" makes the notes.txt that the
  // next row names without its path, so the two belong together.
  const struct {
    const char* name;
    QString target;
    QString directory;
    QString program;
  } cases[] = {
      {"a script", show, "", show},
      {"a machine program", touch, "", touch},
      {"a bare name on the search path", "on-path", "", path("bin/on-path")},
      {"a relative path in the directory", "My Tools/show args", dir.path(), show},
      {"a document with the execute bit", executableDocument, "", ""},
      {"a document", document("notes.txt"), "", ""},
      {"a document named bare in the directory", "notes.txt", dir.path(), ""},
      {"a folder", path("folder"), "", ""},
      {"a location", "https://example.com/touch", "", ""},
      {"a location that looks like a path", "file:///usr/bin/touch", "", ""},
      {"nothing", path("gone"), "", ""},
      {"a bare name nowhere", "no-such-program-here", "", ""},
      {"an empty name", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(launcher.findProgram(c.target, c.directory), c.program);
  }
}

TEST_F(DesktopLauncherTest, AProgramIsNeverOpenedByTheHandler) {
  const QString show = program("show args");

  // Opening refuses a program outright, which leaves startProgram, behind the question of
  // launchTarget, as the way to run it.
  EXPECT_EQ(launcher.shellOpen(show, ""), shell::kAccessDenied);

  EXPECT_TRUE(handlerCalls().isEmpty());
  // A program started by mistake would need a moment to write its log; looking at once would prove
  // nothing.
  QThread::msleep(100);
  EXPECT_FALSE(QFileInfo::exists(programLog()));
}

TEST_F(DesktopLauncherTest, ProgramIsStartedWithTheArgumentsSplitFromTheTargetAfterYes) {
  const QString show = program("My Tools/show args");
  // In the first row the substitution is split at its blank like any other text. In the second the
  // program path itself holds blanks, so it is found only from the end: first the text without
  // "notes.txt" is tried, then the one without "today" as well, which is the script.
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
    messages.shown.clear();
    messages.answer(Button::Yes);

    EXPECT_EQ(launchTarget(c.target, "", launcher, messages), LaunchResult::Opened);

    // The first line of the log is the working directory, so the arguments begin at the second.
    EXPECT_EQ(lines(linesWhenWritten(programLog()).mid(1)), lines(c.arguments));
    // The whole text was tried as a document first, but no such file exists and the launcher
    // answers that itself.
    EXPECT_TRUE(handlerCalls().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Start the program \"" + show + "\""))
        << messages.shown[0].text.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(path("pwned")));
}

// The command of a location imported from a comma-delimited file: it is started only after Yes,
// with exactly the arguments named in the question and never through a shell.
TEST_F(DesktopLauncherTest, ACommandIsStartedOnlyAfterYesAndWithoutAShell) {
  const QString touch = QStandardPaths::findExecutable("touch");
  ASSERT_FALSE(touch.isEmpty());
  const QString pwned = path("pwned");
  messages.answer(Button::No);

  EXPECT_EQ(launchTarget(touch + ' ' + pwned, "", launcher, messages), LaunchResult::Declined);

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Start the program \"" + touch + "\" with the argument \"" + pwned + "\"?");
  // Gives a touch started despite the No time to make its file before the check.
  QThread::msleep(200);
  EXPECT_FALSE(QFileInfo::exists(pwned));

  messages.shown.clear();
  messages.answer(Button::Yes);
  // These are plain file names to touch; a shell would end the command at the semicolon and put
  // the output of id in place of the other.
  const QString semicolon = path("a;b");
  const QString substitution = path("$(id)");
  // The lone ";" is an argument too: a file of that name in the directory of the start.
  const QString target = touch + ' ' + semicolon + ' ' + substitution + " ; " + pwned;

  EXPECT_EQ(launchTarget(target, dir.path(), launcher, messages), LaunchResult::Opened);

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Start the program \"" + touch + "\" with the arguments \"" +
                                        semicolon + "\" \"" + substitution + "\" \";\" \"" + pwned +
                                        "\"?");
  // touch makes its files in the order of its arguments, so once this one exists the others can be
  // checked without waiting.
  linesWhenWritten(pwned);  // the last one touch makes
  for (const QString& made : {semicolon, substitution, path(";"), pwned})
    EXPECT_TRUE(QFileInfo::exists(made)) << made.toStdString();
  // Nothing was read as a shell would: no file "a", none named after the output of id.
  EXPECT_FALSE(QFileInfo::exists(path("a")));
  // The output of id begins with "uid=", and so would the name of a file made from it.
  EXPECT_EQ(QDir(dir.path()).entryList({"uid=*"}, QDir::Files), QStringList());
}

TEST_F(DesktopLauncherTest, StartProgramPassesItsArgumentsLiterally) {
  const QString show = program("My Tools/show args");
  ASSERT_TRUE(QDir().mkpath(path("work")));

  // The empty argument at the end must be passed on as well; it shows as an empty last line in the
  // log.
  EXPECT_TRUE(launcher.startProgram(show, {"'a;b'", "$(id)", "c  d", "`id`", ""}, path("work")));

  EXPECT_EQ(lines(linesWhenWritten(programLog())),
            lines({canonical("work"), "'a;b'", "$(id)", "c  d", "`id`", ""}));
  EXPECT_FALSE(launcher.startProgram(document("notes.txt"), {}, ""));
  EXPECT_FALSE(launcher.startProgram("", {}, ""));
  // A directory that does not exist makes the start fail; the program is not run somewhere else
  // instead.
  EXPECT_FALSE(launcher.startProgram(show, {}, path("no such folder")));
}

TEST_F(DesktopLauncherTest, HandlerStillRunningAfterTheTimeOutCountsAsOpenedAndKeepsRunning) {
  // Waits 200 ms for a handler that sleeps for a second, so the limit is reached long before the
  // handler ends.
  DesktopLauncher impatient(200);
  qputenv("BV_FAKE_HANDLER_SLEEP", "1");
  QElapsedTimer clock;
  clock.start();

  EXPECT_GT(impatient.shellOpen("https://example.com/", ""), 32);

  // Stays under the handler's one second, so a call that waited for its end would fail here.
  EXPECT_LT(clock.elapsed(), 900);
  // The handler logs its call first and "finished" after the sleep, so the second line shows that
  // it was not ended at the time-out. Waiting for it also keeps the folder in place until the
  // handler has written.
  EXPECT_EQ(linesWhenWritten(handlerLog(), "finished").value(1), "finished");
}

}  // namespace
}  // namespace bv
