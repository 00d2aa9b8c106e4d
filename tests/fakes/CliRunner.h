#pragma once
// Runs the real brenvolt-cli on a test's folder and gives back its exit
// status and what it wrote, for the tests of the command line.
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "fakes/FileSizeLimit.h"
#include "fakes/StoreFixture.h"

namespace bv::test {

struct CliRun {
  int status;
  QString out, err;
};

struct CliCall {
  QString home;             // BRENVOLT_HOME
  QString configHome = {};  // XDG_CONFIG_HOME; empty: the caller's
  QString passphrase = kTestPassphrase;
  QByteArray input = {};  // standard input
  bool asNobody = false;  // as a user without write access (root may write anywhere)
  int timeoutMs = 60000;
  QString workingDirectory = {};  // where it runs; empty: home (which then must exist)
  // Changes to the environment: NAME=value sets a variable, a NAME alone removes it.
  QStringList environment = {};
  // The most bytes any one file may take (a disk that runs full, FileSizeLimit.h); -1: no limit.
  qint64 fileSizeLimit = -1;
};

inline CliRun runCli(const QStringList& args, const CliCall& call) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("BRENVOLT_HOME"), call.home);
  env.insert(QStringLiteral("BRENVOLT_PASSPHRASE"), call.passphrase);
  if (!call.configHome.isEmpty()) env.insert(QStringLiteral("XDG_CONFIG_HOME"), call.configHome);
  if (call.asNobody) env.insert(QStringLiteral("HOME"), call.home);
  for (const QString& change : call.environment) {
    const qsizetype eq = change.indexOf(u'=');
    if (eq < 0)
      env.remove(change);
    else
      env.insert(change.left(eq), change.mid(eq + 1));
  }
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(call.workingDirectory.isEmpty() ? call.home : call.workingDirectory);
  const bool asNobody = call.asNobody && geteuid() == 0;
  const qint64 limit = call.fileSizeLimit;
  if (asNobody || limit >= 0)
    p.setChildProcessModifier([asNobody, limit] {
      if (limit >= 0) applyFileSizeLimit(rlim_t(limit));
      if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    });
  p.start(QStringLiteral(BRENVOLT_CLI), args);
  if (!call.input.isEmpty()) p.write(call.input);
  p.closeWriteChannel();
  p.waitForFinished(call.timeoutMs);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The first column of each line a listing wrote, joined by commas: "Alpha,Beta".
inline QString firstColumns(const QString& out) {
  QStringList cells;
  for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
    cells << line.section(u'\t', 0, 0);
  return cells.join(u',');
}

}  // namespace bv::test
