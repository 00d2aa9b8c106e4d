#pragma once
// Where the data file's passphrase comes from: $BRENVOLT_PASSPHRASE; else the desktop's
// keyring, which gets a random one of its own when the data file is first made; else the
// build's default, for a data file made before (or without) a keyring.
#include <QString>

namespace bv {

class Keyring;

// The keyring's roles: the passphrase in use, and the one a re-key is putting in its place.
inline const QString kPassphraseRole = QStringLiteral("passphrase");
inline const QString kPendingPassphraseRole = QStringLiteral("passphrase-pending");

struct DataPassphrase {
  enum class Source { Environment, Keyring, Default };
  QString passphrase;
  Source source = Source::Default;
};

// The data file's path in `folder`.
QString dataFilePath(const QString& folder);

// A new passphrase: 32 random bytes in base64.
QString randomPassphrase();

// The passphrase of the data file in `folder`. With `makeForNewFile`, a data file that is
// not yet made (missing or empty) gets a new random passphrase kept in the keyring, when a
// keyring takes it. A re-key that was cut off between its steps is finished or forgotten
// here, whichever the file itself shows.
DataPassphrase findDataPassphrase(const QString& folder, Keyring& keyring, bool makeForNewFile);

// Whether the encrypted file at `path` opens under `passphrase`.
bool passphraseOpens(const QString& path, const QString& passphrase);

}  // namespace bv
