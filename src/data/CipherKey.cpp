#include "data/CipherKey.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <QString>

namespace bv {

QByteArray rawCipherKey(const QByteArray& passphrase, const QByteArray& salt, int iterations) {
  unsigned char key[32];  // AES-256
  if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), static_cast<int>(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()),
                             static_cast<int>(salt.size()), iterations, sizeof key, key) != 1)
    return {};
  return "x'" + QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex() + "'";
}

bool keyConnection(sqlite3* db, const QByteArray& passphrase) {
  const QByteArray pageSize =
      QStringLiteral("PRAGMA cipher_default_page_size=%1").arg(kDataFilePageSize).toLatin1();
  return sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_key(db, passphrase.constData(), static_cast<int>(passphrase.size())) == SQLITE_OK;
}

}  // namespace bv
