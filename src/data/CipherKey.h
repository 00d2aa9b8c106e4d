#pragma once
// The key of an encrypted table file made from the passphrase the way the
// cipher makes it (PBKDF2-HMAC-SHA1 over the file's salt), in the cipher's
// form for a key given as it is: x'<64 hex digits>'.
#include <QByteArray>

namespace bv {

// The salt is the first bytes of an encrypted file.
inline constexpr int kCipherSaltBytes = 16;

// Empty when the key cannot be made.
QByteArray rawCipherKey(const QByteArray& passphrase, const QByteArray& salt, int iterations);

}  // namespace bv
