#pragma once
// A file system that fills up, as the engine sees it: while installed, it is
// the engine's default file layer, and writes that would make the files take
// more room than a byte budget fail with SQLITE_FULL, as on a full disk. As
// on a real disk, a file deleted or cut short gives its room back (a journal
// removed after a rollback leaves room for the next writes).
#include <QString>
#include <vector>

struct sqlite3_vfs;

namespace bv::test {

class FullDiskVfs {
 public:
  // Installs itself as the default for connections opened from now on.
  FullDiskVfs();
  // Puts the previous default back; every connection opened meanwhile must be closed.
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  // How many more bytes the files may take from now on; -1: as many as they
  // like. Starts the record of growing writes afresh.
  void setBudget(qint64 bytes);

  // One write that made a file grow.
  struct Growth {
    QString file;  // the file's name without its folder
    qint64 bytes;
    qint64 usedBefore;  // what the files took, more than at setBudget(), just before it
  };
  const std::vector<Growth>& growth() const { return growth_; }
  qint64 used() const { return used_; }
  int refusedWrites() const { return refused_; }

  // Called by the file layer for every write: false when the disk is full.
  bool allowWrite(const char* path, qint64 currentSize, qint64 end);
  // Called when a file is cut short or deleted.
  void released(qint64 bytes) { used_ -= bytes; }

 private:
  sqlite3_vfs* previous_ = nullptr;
  qint64 budget_ = -1;
  qint64 used_ = 0;
  int refused_ = 0;
  std::vector<Growth> growth_;
};

}  // namespace bv::test
