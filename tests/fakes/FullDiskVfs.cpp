// The engine's default file layer with every call passed through, except
// that a write that makes the files take more than the budget fails as on a
// full disk; cutting a file short or deleting it gives its room back.
#include "fakes/FullDiskVfs.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <cstring>

namespace bv::test {
namespace {

// The engine calls plain functions that carry no object, so they find the budget through this
// pointer. Only one instance can be installed at a time, since the layer's tables below are shared
// too.
FullDiskVfs* active = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods shimMethods;

// The engine allocates szOsFile bytes per open file: this header, then the real file.
struct ShimFile {
  // This must stay the first member: the engine hands out pointers to it, and they are cast back
  // to ShimFile.
  sqlite3_file base;
  sqlite3_file* real;
  const char* path;  // the engine keeps the name alive until the file is closed
};

// Calls are passed on with the real layer's own sqlite3_vfs, not the shim, because that layer may
// read its own pAppData.
sqlite3_vfs* realVfs() {
  return static_cast<sqlite3_vfs*>(shim.pAppData);
}
sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
  return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), buf, amt, offset);
}
// Growth is measured from the size before the write. With 8192 bytes in the file, 4096 bytes at
// offset 8192 cost 4096, while the same write at offset 4096 costs nothing and passes even on a
// full disk. A refused write leaves the real file untouched.
int shimWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  real(f)->pMethods->xFileSize(real(f), &size);
  if (active && !active->allowWrite(reinterpret_cast<ShimFile*>(f)->path, size, offset + amt))
    return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), buf, amt, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_int64 was = 0;
  // The old size has to be read before the cut; going from 12288 to 4096 bytes gives 8192 back.
  real(f)->pMethods->xFileSize(real(f), &was);
  const int rc = real(f)->pMethods->xTruncate(real(f), size);
  if (rc == SQLITE_OK && active && was > size) active->released(was - size);
  return rc;
}
int shimSync(sqlite3_file* f, int flags) {
  return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xLock(real(f), lock);
}
int shimUnlock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xUnlock(real(f), lock);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The shared-memory calls go past the budget, so room for the WAL index is not counted.
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amt, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amt, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  // The real file's part starts right behind the header, in the extra bytes that the constructor
  // adds to szOsFile.
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  // The name is null for a temporary file, which allowWrite() accepts.
  s->path = name;
  // The engine closes a file whose methods are set, even when opening it failed. They therefore
  // start as null and follow what the real layer did, not the result code.
  s->base.pMethods = nullptr;
  const int rc = realVfs()->xOpen(realVfs(), name, s->real, flags, outFlags);
  if (s->real->pMethods) {
    // The version tells the engine which methods it may call: shared memory from 2 on, fetch from
    // 3 on. Taking over the real file's version keeps it from calling one that the real layer
    // lacks.
    shimMethods.iVersion = s->real->pMethods->iVersion;
    s->base.pMethods = &shimMethods;
  }
  return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // The size must be read while the file still exists; a file that is not there counts as 0.
  const qint64 size = QFileInfo(QString::fromUtf8(name)).size();
  const int rc = realVfs()->xDelete(realVfs(), name, syncDir);
  if (rc == SQLITE_OK && active) active->released(size);
  return rc;
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return realVfs()->xAccess(realVfs(), name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs()->xFullPathname(realVfs(), name, n, out);
}

}  // namespace

FullDiskVfs::FullDiskVfs() {
  // This has to come before the shim is registered, or the search for the default would find the
  // shim itself.
  previous_ = sqlite3_vfs_find(nullptr);
  // Starting from a copy keeps the real functions for all that is not replaced below, such as
  // random numbers, sleeping and the time.
  shim = *previous_;
  shim.zName = "bv-full-disk";
  shim.pAppData = previous_;
  shim.pNext = nullptr;
  // Room for the header in front of the real file, kept aligned for it.
  shim.szOsFile = static_cast<int>((sizeof(ShimFile) + 7) / 8 * 8) + previous_->szOsFile;
  shim.xOpen = shimOpen;
  shim.xDelete = shimDelete;
  shim.xAccess = shimAccess;
  shim.xFullPathname = shimFullPathname;
  shimMethods = sqlite3_io_methods{3,
                                   shimClose,
                                   shimRead,
                                   shimWrite,
                                   shimTruncate,
                                   shimSync,
                                   shimFileSize,
                                   shimLock,
                                   shimUnlock,
                                   shimCheckReservedLock,
                                   shimFileControl,
                                   shimSectorSize,
                                   shimDeviceCharacteristics,
                                   shimShmMap,
                                   shimShmLock,
                                   shimShmBarrier,
                                   shimShmUnmap,
                                   shimFetch,
                                   shimUnfetch};
  active = this;
  sqlite3_vfs_register(&shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
  // The old layer is made the default again before the shim goes, so that the engine does not pick
  // another one itself.
  sqlite3_vfs_register(previous_, 1);
  sqlite3_vfs_unregister(&shim);
  active = nullptr;
}

void FullDiskVfs::setBudget(qint64 bytes) {
  budget_ = bytes;
  // What the files take at this moment counts as zero. Deleting an older file can make the count
  // negative and so add room: with a budget of 10000, removing 4096 bytes allows 14096 bytes of
  // growth.
  used_ = 0;
  refused_ = 0;
  growth_.clear();
}

bool FullDiskVfs::allowWrite(const char* path, qint64 currentSize, qint64 end) {
  const qint64 grows = end > currentSize ? end - currentSize : 0;
  if (grows == 0) return true;
  // Filling the budget exactly is allowed: with 8192 allowed and 4096 used, 4096 more pass and the
  // next byte is refused. A budget of 0 still lets writes inside a file through. A refusal changes
  // neither the used count nor the record.
  if (budget_ >= 0 && used_ + grows > budget_) {
    ++refused_;
    return false;
  }
  // The count is noted before this write is added. Repeating the same writes with usedBefore as
  // the budget therefore fails at this write at the latest.
  growth_.push_back({QFileInfo(QString::fromUtf8(path ? path : "")).fileName(), grows, used_});
  used_ += grows;
  return true;
}

}  // namespace bv::test
