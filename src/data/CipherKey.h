#pragma once
// The key of an encrypted table file made from the passphrase the way the
// cipher makes it (PBKDF2-HMAC-SHA1 over the file's salt), in the cipher's
// form for a key given as it is: x'<64 hex digits>'.
#include <QByteArray>

struct sqlite3;

namespace bv {

// The salt is the first bytes of an encrypted file.
inline constexpr int kCipherSaltBytes = 16;

// The page size of the data file (the cipher's default is 1 KiB): needed to read it at all.
inline constexpr int kDataFilePageSize = 16384;

// Keys a connection of its own to an encrypted file with the passphrase, the way the store
// keys the data file.
bool keyConnection(sqlite3* db, const QByteArray& passphrase);

// Empty when the key cannot be made.
QByteArray rawCipherKey(const QByteArray& passphrase, const QByteArray& salt, int iterations);

}  // namespace bv
