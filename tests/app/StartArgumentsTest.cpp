// The window program's command line, run on the real binary: --help and
// --version answer without starting the GUI or making the data folder, and a
// wrong argument is refused with a one-line usage.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct StartCase {
  QStringList args;
  int status;
  QString out;  // the whole of standard output, or what it begins with (ending in "...")
  QString err;  // the same for standard error
};

bool matches(const QString& text, const QString& expected) {
  if (expected.endsWith(QStringLiteral("..."))) return text.startsWith(expected.chopped(3));
  return text == expected;
}

TEST(StartArgumentsTest, AnsweredBeforeTheGuiStartsAndNothingIsMade) {
  const StartCase cases[] = {
      {{"--help"}, 0, "Usage: brenvolt [--help | --version]\n\nBrenvolt 2000 2.0: ...", ""},
      {{"-h"}, 0, "Usage: brenvolt ...", ""},
      {{"--version"}, 0, "brenvolt 2.0.0\nSQLCipher ...", ""},
      // The toolkit's own options are let through to it.
      {{"-platform", "offscreen", "--version"}, 0, "brenvolt 2.0.0\nSQLCipher ...", ""},
      {{"--session", "1234", "-reverse", "-style=fusion", "--help"}, 0, "Usage: brenvolt ...", ""},
      {{"--new-instance", "--version"}, 0, "brenvolt 2.0.0\nSQLCipher ...", ""},
      {{"--bogus"},
       2,
       "",
       "brenvolt: unknown argument --bogus; usage: brenvolt [--help | --version]\n"},
      {{"bookmark.htm", "--help"},
       2,
       "",
       "brenvolt: unknown argument bookmark.htm; usage: brenvolt [--help | --version]\n"},
      {{"--version", "-"}, 2, "", "brenvolt: unknown argument -; usage: ..."},
      {{"-platform"},
       2,
       "",
       "brenvolt: -platform needs a value; usage: brenvolt [--help | --version]\n"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRENVOLT_HOME", home);
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(BRENVOLT_BIN), c.args);
    // A started GUI would wait for its window to close.
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "the program did not end by itself";
      continue;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.status);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(matches(out, c.out)) << out.toStdString();
    EXPECT_TRUE(matches(err, c.err)) << err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "no data or settings folder is made";
  }
}

}  // namespace
