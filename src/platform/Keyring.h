#pragma once
// The desktop's keyring (the Secret Service): secrets kept for the user, unlocked with the
// login, each under the program's name, the data folder and what it is for.
#include <QString>
#include <memory>

namespace bv {

class Keyring {
 public:
  enum class Answer { Found, Missing, NoKeyring };
  virtual ~Keyring() = default;
  // The secret kept for `folder` under `role`, in `secret` when Found.
  virtual Answer lookup(const QString& folder, const QString& role, QString* secret) = 0;
  // Keeps `secret` (replacing one kept before); false when no keyring took it.
  virtual bool store(const QString& folder, const QString& role, const QString& secret) = 0;
  // Forgets the secret; true also when none was kept.
  virtual bool remove(const QString& folder, const QString& role) = 0;
};

// The session's Secret Service; one that answers nothing when there is no session bus.
std::unique_ptr<Keyring> makeDesktopKeyring();

}  // namespace bv
