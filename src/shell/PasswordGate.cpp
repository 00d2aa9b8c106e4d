/*
 * Decides whether start-up goes on, asking at most once, and not at all when protection is off or
 * the stored password is blank.
 */
#include "shell/PasswordGate.h"

#include "data/PasswordHash.h"
#include "data/Settings.h"

namespace bv {

bool passwordGate(const Options& options, const std::function<QString()>& ask) {
  if (options.secure != 1 || options.password.trimmed().isEmpty()) return true;
  const QString typed = ask();
  if (typed == kPasswordCancelled) return false;
  return passwordMatches(options.password, typed);
}

}  // namespace bv
