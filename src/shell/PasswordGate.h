#pragma once
#include <QString>
#include <functional>

namespace bv {

struct Options;

// What the password question returns when the user cancels it.
inline const QString kPasswordCancelled = QStringLiteral("**Cancelled**");

// The start-up password gate. With protection on and a password stored, ask()
// is called for the password; true lets start-up go on. A cancelled question
// or any other answer than the stored password (trailing blanks aside, letters
// and digits exact) gives false, and the program ends without a message.
bool passwordGate(const Options& options, const std::function<QString()>& ask);

}  // namespace bv
