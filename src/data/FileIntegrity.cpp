// Open marks beside the table files, and the engine's quick check of a file
// whose last close was not clean.
#include "data/FileIntegrity.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "data/Statement.h"

namespace bv {
namespace {

// ".URL_C.db.open-<pid>-<unique>": a mark held by a program; ".URL_C.db.opening-…":
// one being made (it is locked before it takes its final name, so no other
// program ever sees an unheld mark of a live program).
QString markPrefix(const QFileInfo& file) {
  return QLatin1Char('.') + file.fileName() + QStringLiteral(".open-");
}
QString makingPrefix(const QFileInfo& file) {
  return QLatin1Char('.') + file.fileName() + QStringLiteral(".opening-");
}

QString key(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

// Takes the lock of a mark when nobody holds it: the fd, else -1.
int lockIfUnheld(const QString& markPath) {
  const int fd = ::open(QFile::encodeName(markPath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class OpenMarks {
 public:
  ~OpenMarks() {  // a normal end of the program closes its files
    for (const Mark& m : marks_) drop(m);
  }

  void hold(const QString& path) {
    std::lock_guard lock(mutex_);
    auto it = marks_.find(key(path));
    if (it != marks_.end()) {
      ++it->holds;
      return;
    }
    Mark m = make(QFileInfo(key(path)));
    if (m.fd >= 0) marks_.insert(key(path), m);
  }

  void release(const QString& path) {
    std::lock_guard lock(mutex_);
    auto it = marks_.find(key(path));
    if (it == marks_.end() || --it->holds > 0) return;
    drop(*it);
    marks_.erase(it);
  }

  QString own(const QString& path) {
    std::lock_guard lock(mutex_);
    return marks_.value(key(path)).name;
  }

 private:
  struct Mark {
    int fd = -1;
    QString name;  // full path of the mark
    int holds = 1;
  };

  static Mark make(const QFileInfo& file) {
    const QString folder = file.absolutePath();
    QByteArray temp =
        QFile::encodeName(QDir(folder).filePath(makingPrefix(file) + QStringLiteral("XXXXXX")));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {};
    if (::flock(fd, LOCK_EX) != 0) {
      ::unlink(temp.constData());
      ::close(fd);
      return {};
    }
    const QString unique = QFile::decodeName(temp).right(6);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const QString name = QDir(folder).filePath(
          markPrefix(file) + QStringLiteral("%1-%2%3")
                                 .arg(::getpid())
                                 .arg(unique)
                                 .arg(attempt ? QString::number(attempt) : QString()));
      const QByteArray target = QFile::encodeName(name);
      // link() never replaces an existing mark (rename would, and a lost
      // mark is an unclean close nobody checks).
      if (::link(temp.constData(), target.constData()) == 0) {
        ::unlink(temp.constData());
        syncFolder(folder);
        return {fd, name, 1};
      }
      if (errno != EEXIST) break;
    }
    ::unlink(temp.constData());
    ::close(fd);
    return {};
  }

  static void drop(const Mark& m) {
    ::unlink(QFile::encodeName(m.name).constData());
    ::close(m.fd);
  }

  // The mark's name must survive a power loss, or the check after it would not happen.
  static void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  std::mutex mutex_;
  QHash<QString, Mark> marks_;
};

OpenMarks& marks() {
  static OpenMarks m;
  return m;
}

// The marks of the file but this program's own: their paths, and whether each is held.
std::vector<std::pair<QString, bool>> otherMarks(const QString& path) {
  const QFileInfo file(key(path));
  QDir folder(file.absolutePath());
  const QString own = marks().own(path);
  std::vector<std::pair<QString, bool>> found;
  const auto names = folder.entryList({markPrefix(file) + QLatin1Char('*')},
                                      QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& n : names) {
    const QString markPath = folder.filePath(n);
    if (markPath == own) continue;
    const int fd = lockIfUnheld(markPath);
    if (fd >= 0)
      ::close(fd);
    else if (!QFileInfo::exists(markPath))
      continue;  // gone meanwhile: its program closed the file
    found.emplace_back(markPath, fd < 0);
  }
  return found;
}

// The marks of the file that no program holds: those of programs that ended
// without closing it.
QStringList unheldMarks(const QString& path) {
  QStringList unheld;
  for (const auto& [markPath, held] : otherMarks(path))
    if (!held) unheld << markPath;
  return unheld;
}

// Removes the marks of ended programs (each still unheld while it is removed)
// and the leftovers of a mark that was being made when its program ended.
void forgetUnheldMarks(const QString& path) {
  const QFileInfo file(key(path));
  QDir folder(file.absolutePath());
  for (const QString& markPath : unheldMarks(path)) {
    const int fd = lockIfUnheld(markPath);
    if (fd < 0) continue;
    ::unlink(QFile::encodeName(markPath).constData());
    ::close(fd);
  }
  const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
  for (const QFileInfo& f : folder.entryInfoList({makingPrefix(file) + QLatin1Char('*')},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
    if (f.lastModified() > aMinuteAgo) continue;
    const int fd = lockIfUnheld(f.absoluteFilePath());
    if (fd < 0) continue;
    ::unlink(QFile::encodeName(f.absoluteFilePath()).constData());
    ::close(fd);
  }
}

}  // namespace

QString quickCheck(sqlite3* db, const QString& schema) {
  auto engineError = [db] {
    return QStringLiteral("%1 (%2)")
        .arg(QString::fromUtf8(sqlite3_errmsg(db)))
        .arg(sqlite3_extended_errcode(db));
  };
  Statement st = Statement::prepare(db, QStringLiteral("PRAGMA %1.quick_check(1)").arg(schema));
  if (!st) return engineError();
  if (st.step() != Statement::Row) return engineError();
  const QString first = st.columnText(0);
  return first == QLatin1String("ok") ? QString() : first;
}

QString damagedFileText(const QString& problem) {
  return QStringLiteral("the file is damaged: %1").arg(problem);
}

bool heldOpenByAnotherProgram(const QString& path) {
  const QFileInfo file(key(path));
  const QDir folder(file.absolutePath());
  const QString own = marks().own(path);
  for (const QString& n : folder.entryList({markPrefix(file) + QLatin1Char('*')},
                                           QDir::Files | QDir::Hidden | QDir::System)) {
    const QString markPath = folder.filePath(n);
    if (markPath == own) return true;
    const int fd = lockIfUnheld(markPath);
    if (fd < 0) {
      if (QFileInfo::exists(markPath)) return true;
      continue;
    }
    ::close(fd);
  }
  return false;
}

bool closedUncleanly(const QString& path) {
  return !unheldMarks(path).isEmpty();
}

QString checkAfterUncleanClose(sqlite3* db, const QString& schema, const QString& path,
                               bool always) {
  if (!always && !closedUncleanly(path)) return {};
  const QString problem = quickCheck(db, schema);
  if (problem.isEmpty()) {
    forgetUnheldMarks(path);
    return {};
  }
  return damagedFileText(problem);
}

void holdOpenMark(const QString& path) {
  marks().hold(path);
}

void releaseOpenMark(const QString& path) {
  marks().release(path);
}

bool heldByAnotherProgram(const QString& path) {
  for (const auto& [markPath, held] : otherMarks(path))
    if (held) return true;
  return false;
}

}  // namespace bv
