/*
 * Turns a password into a salted hash string that carries its own salt and cost settings, and
 * checks a typed password against it. A stored value without the hash prefix, an empty one
 * included, is compared as plain text.
 */
#include "data/PasswordHash.h"

#include <sodium.h>

#include "data/Text.h"

namespace bv {
namespace {
bool sodiumReady() {
  // The static runs sodium_init() once; it returns 1 when the library was already set up, so only
  // a negative result is a failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}
}  // namespace

QString hashPassword(const QString& password) {
  const QByteArray plain = clip(password).toUtf8();
  if (plain.isEmpty() || !sodiumReady()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2"));
}

bool passwordMatches(const QString& stored, const QString& typed) {
  const QString s = clip(stored);
  if (!isPasswordHash(s))
    return s == clip(typed);  // nothing stored, or a value from an older INI entry
  if (!sodiumReady()) return false;
  const QByteArray hash = s.toLatin1();
  // Must be clipped and encoded just as in hashPassword, or a right password would not verify.
  const QByteArray plain = clip(typed).toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                  static_cast<unsigned long long>(plain.size())) == 0;
}

}  // namespace bv
