// The local socket through which a second copy on the same data folder brings the first
// copy's frame forward.
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>

namespace bv {
namespace {

constexpr int kAnswerMs = 3000;
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

// A folder only the user may enter, for the socket: $XDG_RUNTIME_DIR/brenvolt, else one in
// the temporary folder named after the user. An existing folder must be the user's own and
// closed to others, or no socket is put in it.
QString privateSocketFolder(QString* why) {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  const QString folder = base.isEmpty()
                             ? QDir::tempPath() + QStringLiteral("/brenvolt-%1").arg(getuid())
                             : base + QStringLiteral("/brenvolt");
  const QByteArray local = QFile::encodeName(folder);
  if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST) {
    *why = QStringLiteral("Cannot make %1").arg(folder);
    return {};
  }
  struct stat st {};
  if (::lstat(local.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 077) != 0) {
    *why = QStringLiteral("%1 is not a private folder of this user").arg(folder);
    return {};
  }
  return folder;
}

// The peer's user, from the kernel.
bool peerIsThisUser(qintptr descriptor) {
  struct ucred cred {};
  socklen_t size = sizeof cred;
  return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 &&
         cred.uid == getuid();
}

// Holds an exclusive lock on a file while two copies started together decide which listens.
class FileLock {
 public:
  explicit FileLock(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
  QString why;
  const QString folder = privateSocketFolder(&why);
  if (folder.isEmpty()) return;
  // The same folder reached through a link is the same folder.
  const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
  const QString named = canonical.isEmpty() ? QDir(dataFolder).absolutePath() : canonical;
  const QByteArray hash =
      QCryptographicHash::hash(QFile::encodeName(named), QCryptographicHash::Sha256)
          .toHex()
          .left(24);
  socketPath_ = folder + QStringLiteral("/instance-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim(QString* why) {
  QString reason;
  if (socketPath_.isEmpty()) {
    privateSocketFolder(&reason);
    if (why) *why = reason;
    return Claim::Unguarded;
  }
  FileLock lock(socketPath_ + QStringLiteral(".lock"));
  {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(kAnswerMs)) {
      socket.write(kRaise);
      socket.waitForBytesWritten(kAnswerMs);
      // The first copy answers once its frame has been told; a copy that stops answering
      // (stopped in a debugger) still holds the folder.
      while (socket.bytesAvailable() < kRaised.size() && socket.waitForReadyRead(kAnswerMs)) {
      }
      return Claim::Raised;
    }
  }
  // No one answers: what is there is a socket left by a copy that ended without removing it.
  QLocalServer::removeServer(socketPath_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath_)) {
    if (why) *why = server_->errorString();
    server_.reset();
    return Claim::Unguarded;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::answerNext);
  return Claim::First;
}

void SingleInstance::answerNext() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      if (socket->readLine(64) == kRaise) {
        if (raise_) raise_();
        socket->write(kRaised);
        socket->flush();
      }
      socket->disconnectFromServer();
    });
  }
}

}  // namespace bv
