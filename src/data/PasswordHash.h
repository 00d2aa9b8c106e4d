#pragma once
#include <QString>

namespace bv {

// The start-up password is kept as a salted slow hash (Argon2id) of the
// clipped password, never as typed. A blank password stays blank.
QString hashPassword(const QString& password);
// True when the typed password matches what is stored: trailing blanks do
// not count, letters and digits compare exactly.
bool passwordMatches(const QString& stored, const QString& typed);
bool isPasswordHash(const QString& stored);

}  // namespace bv
