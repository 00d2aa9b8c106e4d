// The store's file layer: the engine's default one, except that its
// temporary files (the runs of a large sort, statement journals, temporary
// tables) are encrypted with a key made for each file and forgotten when it
// closes. A sort of the data file's records, which the engine writes out in
// runs, thus never puts their plain text on the disk.
#include <sodium.h>
#include <sqlite3.h>

#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "data/StoreParts.h"

namespace bv::store {
namespace {

constexpr int kTemporary = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB |
                           SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL;
constexpr qint64 kBlock = 64;  // the stream cipher's block

// The engine allocates szOsFile bytes per open file: this header, then the real file.
struct TempFile {
  sqlite3_file base;
  sqlite3_file* real;
  unsigned char key[crypto_stream_chacha20_ietf_KEYBYTES];
  sqlite3_int64 written;  // the end of what was written; beyond it the file reads as zeros
};

TempFile* temp(sqlite3_file* f) {
  return reinterpret_cast<TempFile*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
  return temp(f)->real;
}

// XORs the cipher's key stream at `offset` of the file into `data`.
void applyStream(const TempFile* f, unsigned char* data, qint64 size, sqlite3_int64 offset) {
  static const unsigned char nonce[crypto_stream_chacha20_ietf_NONCEBYTES] = {};
  const qint64 skip = offset % kBlock;
  auto block = static_cast<uint32_t>(offset / kBlock);
  if (skip > 0) {  // the part of a block before the next block's start
    unsigned char stream[kBlock] = {};
    crypto_stream_chacha20_ietf_xor_ic(stream, stream, kBlock, nonce, block++, f->key);
    const qint64 n = qMin(size, kBlock - skip);
    for (qint64 i = 0; i < n; ++i) data[i] ^= stream[skip + i];
    data += n;
    size -= n;
  }
  if (size > 0)
    crypto_stream_chacha20_ietf_xor_ic(data, data, static_cast<unsigned long long>(size), nonce,
                                       block, f->key);
}

int tempClose(sqlite3_file* f) {
  sodium_memzero(temp(f)->key, sizeof temp(f)->key);
  return real(f)->pMethods->xClose(real(f));
}
int tempRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 offset) {
  const int rc = real(f)->pMethods->xRead(real(f), buf, amt, offset);
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
  // What lies past the written end is the zeros the engine expects; the rest was encrypted.
  const qint64 n = qMin<qint64>(amt, temp(f)->written - offset);
  if (n > 0) applyStream(temp(f), static_cast<unsigned char*>(buf), n, offset);
  return rc;
}
int tempWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 offset) {
  // Sort runs are written by the engine's worker threads, each through a buffer of its own.
  thread_local std::vector<unsigned char> sealed;
  sealed.assign(static_cast<const unsigned char*>(buf),
                static_cast<const unsigned char*>(buf) + amt);
  applyStream(temp(f), sealed.data(), amt, offset);
  const int rc = real(f)->pMethods->xWrite(real(f), sealed.data(), amt, offset);
  if (rc == SQLITE_OK) temp(f)->written = qMax(temp(f)->written, offset + amt);
  return rc;
}
int tempTruncate(sqlite3_file* f, sqlite3_int64 size) {
  const int rc = real(f)->pMethods->xTruncate(real(f), size);
  if (rc == SQLITE_OK) temp(f)->written = qMin(temp(f)->written, size);
  return rc;
}
int tempSync(sqlite3_file* f, int flags) {
  return real(f)->pMethods->xSync(real(f), flags);
}
int tempFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int tempLock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xLock(real(f), lock);
}
int tempUnlock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xUnlock(real(f), lock);
}
int tempCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int tempFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int tempSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int tempDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// No shared memory and no mapping of the file: the engine then reads and writes through the
// methods above, which it always can.
const sqlite3_io_methods kTempMethods = {1,
                                         tempClose,
                                         tempRead,
                                         tempWrite,
                                         tempTruncate,
                                         tempSync,
                                         tempFileSize,
                                         tempLock,
                                         tempUnlock,
                                         tempCheckReservedLock,
                                         tempFileControl,
                                         tempSectorSize,
                                         tempDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

sqlite3_vfs* under(sqlite3_vfs* v) {
  return static_cast<sqlite3_vfs*>(v->pAppData);
}

int cipherOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  sqlite3_vfs* u = under(v);
  // Every other file (the table files, their journals) is the real layer's own: it is opened in
  // the engine's room directly, with its own methods.
  if (!(flags & kTemporary)) return u->xOpen(u, name, f, flags, outFlags);
  auto* t = temp(f);
  t->base.pMethods = nullptr;
  t->real =
      reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + (sizeof(TempFile) + 7) / 8 * 8);
  t->written = 0;
  if (sodium_init() < 0) return SQLITE_CANTOPEN;
  crypto_stream_chacha20_ietf_keygen(t->key);
  const int rc = u->xOpen(u, name, t->real, flags, outFlags);
  if (t->real->pMethods) t->base.pMethods = &kTempMethods;
  return rc;
}
int cipherDelete(sqlite3_vfs* v, const char* name, int syncDir) {
  return under(v)->xDelete(under(v), name, syncDir);
}
int cipherAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return under(v)->xAccess(under(v), name, flags, out);
}
int cipherFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return under(v)->xFullPathname(under(v), name, n, out);
}
void* cipherDlOpen(sqlite3_vfs* v, const char* name) {
  return under(v)->xDlOpen(under(v), name);
}
void cipherDlError(sqlite3_vfs* v, int n, char* out) {
  under(v)->xDlError(under(v), n, out);
}
void (*cipherDlSym(sqlite3_vfs* v, void* lib, const char* sym))(void) {
  return under(v)->xDlSym(under(v), lib, sym);
}
void cipherDlClose(sqlite3_vfs* v, void* lib) {
  under(v)->xDlClose(under(v), lib);
}
int cipherRandomness(sqlite3_vfs* v, int n, char* out) {
  return under(v)->xRandomness(under(v), n, out);
}
int cipherSleep(sqlite3_vfs* v, int us) {
  return under(v)->xSleep(under(v), us);
}
int cipherCurrentTime(sqlite3_vfs* v, double* out) {
  return under(v)->xCurrentTime(under(v), out);
}
int cipherGetLastError(sqlite3_vfs* v, int n, char* out) {
  return under(v)->xGetLastError ? under(v)->xGetLastError(under(v), n, out) : 0;
}
int cipherCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  if (under(v)->iVersion >= 2 && under(v)->xCurrentTimeInt64)
    return under(v)->xCurrentTimeInt64(under(v), out);
  double days = 0;
  const int rc = under(v)->xCurrentTime(under(v), &days);
  *out = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

}  // namespace

const char* temporaryFileCipher() {
  // By default the engine counts every allocation under one lock of the process: threads that
  // work at once (a batch and the word index built beside it, the sorter's threads) would queue
  // on it. Only possible before the engine's first use.
  static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)uncounted;
  // One layer over each default the engine has had (a test may install one of its own), kept
  // for the life of the process as the engine requires.
  static QMutex lock;
  static std::map<sqlite3_vfs*, std::unique_ptr<sqlite3_vfs>> layers;
  static std::vector<std::unique_ptr<char[]>> names;
  QMutexLocker locked(&lock);
  sqlite3_vfs* current = sqlite3_vfs_find(nullptr);
  if (!current) return nullptr;
  for (const auto& [u, layer] : layers)
    if (layer.get() == current) return current->zName;  // already over it
  auto& layer = layers[current];
  if (!layer) {
    const QByteArray name = "bv-temp-cipher-" + QByteArray::number(layers.size());
    names.emplace_back(new char[static_cast<size_t>(name.size()) + 1]);
    std::memcpy(names.back().get(), name.constData(), static_cast<size_t>(name.size()) + 1);
    layer = std::make_unique<sqlite3_vfs>();
    sqlite3_vfs& v = *layer;
    v.iVersion = 2;
    v.szOsFile = static_cast<int>((sizeof(TempFile) + 7) / 8 * 8) + current->szOsFile;
    v.mxPathname = current->mxPathname;
    v.zName = names.back().get();
    v.pAppData = current;
    v.xOpen = cipherOpen;
    v.xDelete = cipherDelete;
    v.xAccess = cipherAccess;
    v.xFullPathname = cipherFullPathname;
    v.xDlOpen = cipherDlOpen;
    v.xDlError = cipherDlError;
    v.xDlSym = cipherDlSym;
    v.xDlClose = cipherDlClose;
    v.xRandomness = cipherRandomness;
    v.xSleep = cipherSleep;
    v.xCurrentTime = cipherCurrentTime;
    v.xGetLastError = cipherGetLastError;
    v.xCurrentTimeInt64 = cipherCurrentTimeInt64;
    sqlite3_vfs_register(&v, 0);
  }
  return layer->zName;
}

}  // namespace bv::store
