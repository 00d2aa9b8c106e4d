/*
 * Derives a 32-byte key from a passphrase and salt with PBKDF2 and returns it as quoted hex: 64
 * digits plus the x and two quotes, 67 characters.
 */
#include "data/CipherKey.h"

#include <openssl/evp.h>

namespace bv {

QByteArray rawCipherKey(const QByteArray& passphrase, const QByteArray& salt, int iterations) {
  unsigned char key[32];  // AES-256
  if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), static_cast<int>(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()),
                             static_cast<int>(salt.size()), iterations, sizeof key, key) != 1)
    return {};
  return "x'" + QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex() + "'";
}

}  // namespace bv
