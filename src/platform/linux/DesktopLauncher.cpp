#include "platform/linux/DesktopLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace bv {

namespace {

// A URL scheme of at least two characters followed by a colon ("http:", "mailto:", "file:"):
// such a text is a location for the handler. One letter and a colon is a drive letter.
bool hasUrlScheme(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
  return scheme.match(text).hasMatch();
}

// A relative file name is taken in the directory the open runs in.
QFileInfo localFile(const QString& file, const QString& directory) {
  QFileInfo info(file);
  if (info.isRelative() && !directory.isEmpty()) info = QFileInfo(QDir(directory), file);
  return info;
}

// Handlers still running when the wait is over: each QProcess is kept here until its handler
// ends, then deleted (destroying it earlier would kill the handler). One still running when the
// program ends is left to go on.
class HandedOnHandlers {
 public:
  static HandedOnHandlers& instance() {
    static HandedOnHandlers* const handlers = new HandedOnHandlers;  // lives to the end
    return *handlers;
  }

  void keep(std::unique_ptr<QProcess> process) {
    QProcess* running = process.release();
    {
      std::lock_guard lock(mutex_);
      running_.insert(running);
    }
    QObject::connect(running, &QProcess::finished, running, [this, running] {
      {
        std::lock_guard lock(mutex_);
        running_.erase(running);
      }
      running->deleteLater();
    });
  }

 private:
  std::mutex mutex_;
  std::set<QProcess*> running_;
};

bool usableDirectory(const QString& directory) {
  return directory.isEmpty() || QFileInfo(directory).isDir();
}

// A file the system runs when it is started: executable, and a machine program or a script
// ("#!"). A document that merely has the execute bit (as every file on some mounted file
// systems) is opened like any other document.
bool isProgramFile(const QFileInfo& info) {
  if (!info.isFile() || !info.isExecutable()) return false;
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  return head.startsWith("#!") || head == QByteArray::fromHex("7f454c46");  // "\x7f" "ELF"
}

// xdg-open's exit codes: 1 bad command line, 2 file not found, 3 a required tool could not be
// found, 4 the action failed, 5 no permission to read the file.
int resultOfHandler(QProcess::ExitStatus status, int exitCode) {
  if (status != QProcess::NormalExit) return shell::kAssociationIncomplete;
  switch (exitCode) {
    case 0:
      return shell::kOpened;
    case 2:
      return shell::kFileNotFound;
    case 3:
    case 4:
      // No program on this desktop takes this kind of location.
      return shell::kNoAssociation;
    case 5:
      return shell::kAccessDenied;
    default:
      return shell::kAssociationIncomplete;
  }
}

}  // namespace

DesktopLauncher::DesktopLauncher(int handlerTimeoutMs) : handlerTimeoutMs_(handlerTimeoutMs) {}

QString DesktopLauncher::findProgram(const QString& name, const QString& directory) {
  if (name.isEmpty() || hasUrlScheme(name) || !usableDirectory(directory)) return {};
  const QFileInfo info = localFile(name, directory);
  if (name.contains(u'/') || info.exists())
    return isProgramFile(info) ? info.absoluteFilePath() : QString();
  // A bare name is what the system looks for on the search path.
  const QString found = QStandardPaths::findExecutable(name);
  return found.isEmpty() || !isProgramFile(QFileInfo(found)) ? QString() : found;
}

int DesktopLauncher::shellOpen(const QString& file, const QString& directory) {
  if (file.isEmpty()) return shell::kFileNotFound;
  if (!usableDirectory(directory)) return shell::kPathNotFound;
  if (hasUrlScheme(file)) return openWithHandler(file, directory);

  const QFileInfo info = localFile(file, directory);
  if (!info.exists()) return shell::kFileNotFound;
  // A program is started only by startProgram, never by the handler, which might run it.
  if (isProgramFile(info)) return shell::kAccessDenied;
  // Always an absolute path, so that the handler can never take it for one of its options.
  return openWithHandler(info.absoluteFilePath(), directory);
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   const QString& directory) {
  if (program.isEmpty() || !usableDirectory(directory)) return false;
  return QProcess::startDetached(program, arguments, directory);
}

void DesktopLauncher::setWaitCursor(bool on) {
  if (waitCursor_) waitCursor_(on);
}

void DesktopLauncher::setWaitCursorHandler(std::function<void(bool)> handler) {
  waitCursor_ = std::move(handler);
}

int DesktopLauncher::openWithHandler(const QString& argument, const QString& directory) {
  const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (handler.isEmpty()) return shell::kNoAssociation;

  auto process = std::make_unique<QProcess>();
  process->setProgram(handler);
  process->setArguments({argument});
  if (!directory.isEmpty()) process->setWorkingDirectory(directory);
  // The handler may hand over to a program that inherits these: keep it off our input and
  // output, but let its complaints reach the terminal.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start();
  if (!process->waitForStarted(handlerTimeoutMs_)) return shell::kNoAssociation;
  if (!process->waitForFinished(handlerTimeoutMs_)) {
    // Some handlers run the program in their own process and wait for it. The open has been
    // handed on; the process must not be killed with the QProcess, so it is left to end on its
    // own.
    HandedOnHandlers::instance().keep(std::move(process));
    return shell::kOpened;
  }
  return resultOfHandler(process->exitStatus(), process->exitCode());
}

}  // namespace bv
