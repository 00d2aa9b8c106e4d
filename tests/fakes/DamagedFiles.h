#pragma once
// Helpers for tests of damaged table files: a data file full enough to have
// many pages, random bytes over the middle of a file, and another program
// (a child process) that has the data file open and then ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "data/FileManager.h"

namespace bv::test {

// Locations spread over a few categories, added in one transaction small
// enough that the keys are kept (no pages are freed, so every page is in use).
inline void fillLocations(Storage& storage, MessageService& messages, int count) {
  CategoriesFile categories(storage, messages);
  categories.open();
  for (int c = 0; c < 5; ++c) {
    CategoryRecord r;
    r.Category = QStringLiteral("Category %1").arg(c);
    categories.insert(r);
  }
  LocationsFile locations(storage, messages);
  locations.open();
  locations.beginBatch();
  for (int i = 0; i < count; ++i) {
    LocationRecord r;
    r.Location = QStringLiteral("http://site%1.example/page").arg(i);
    r.Description = QStringLiteral("Site number %1 and a few words").arg((i * 7919) % count);
    r.Category = QStringLiteral("Category %1").arg(i % 5);
    locations.tryInsert(r);
  }
  locations.flushBatch();
}

// 4 KiB of random bytes written over the file at `offset`, or over its middle.
inline void damageAt(const QString& path, qint64 offset) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(QRandomGenerator::global()->generate());
  ASSERT_TRUE(f.seek(offset));
  ASSERT_EQ(f.write(noise), noise.size());
}
inline void damageMiddle(const QString& path) {
  damageAt(path, QFile(path).size() / 2);
}

// The hidden open marks beside a table file.
inline QStringList openMarks(const QString& folder, const QString& file) {
  return QDir(folder).entryList({QLatin1Char('.') + file + QStringLiteral(".open-*")},
                                QDir::Files | QDir::Hidden);
}

// Another program with the data file open for writing. It ends without
// closing the file: at once when `crash`, else when killed.
class OtherProgram {
 public:
  OtherProgram(const StorageOptions& options, MessageService& messages, bool crash) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      auto* storage = new Storage(options);  // never deleted: the program ends without closing
      auto* locations = new LocationsFile(*storage, messages);
      locations->open();
      if (::write(ready[1], "r", 1) != 1 || crash) ::_exit(0);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) ADD_FAILURE() << "the other program did not start";
    ::close(ready[0]);
    if (crash) end();
  }
  ~OtherProgram() { end(); }
  // Ends the program as a kill would.
  void end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace bv::test
