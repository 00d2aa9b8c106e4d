// Finding the data file's passphrase in the environment, the keyring or the build.
#include "data/DataPassphrase.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "data/CipherKey.h"
#include "data/DataFileRekey.h"
#include "data/Paths.h"
#include "data/Statement.h"
#include "data/TableDesc.h"
#include "platform/Keyring.h"

namespace bv {

QString dataFilePath(const QString& folder) {
  return QDir(folder).filePath(withDefaultExtension(baseFileName(TableFile::Data)));
}

QString randomPassphrase() {
  unsigned char bytes[32];
  // An empty result means failure; findDataPassphrase tests for it before it stores anything.
  if (sodium_init() < 0) return {};
  randombytes_buf(bytes, sizeof bytes);
  // 32 bytes become 44 base64 characters, all ASCII, so toUtf8() in passphraseOpens gives the same
  // bytes back.
  const QString text = QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toBase64());
  sodium_memzero(bytes, sizeof bytes);
  return text;
}

bool passphraseOpens(const QString& path, const QString& passphrase) {
  sqlite3* db = nullptr;
  const QByteArray key = passphrase.toUtf8();
  bool opens = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                               nullptr) == SQLITE_OK &&
               keyConnection(db, key);
  if (opens) {
    // Waits up to ten seconds for a lock, since a file that is merely busy would otherwise count
    // as one the passphrase does not open.
    sqlite3_busy_timeout(db, 10000);
    // SQLite reads no page when it opens a file, so a wrong key shows only at this first read.
    Statement st = Statement::prepare(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    opens = st && st.step() == Statement::Row;
  }
  // Reached after a failed open too, as SQLite may still have made a handle; closing a null one
  // does nothing.
  sqlite3_close(db);
  return opens;
}

namespace {

// A re-key was cut off after it had kept the new passphrase aside: the file tells whether its
// copy under the new one took the file's place.
void settleCutOffRekey(const QString& folder, Keyring& keyring, DataPassphrase* found) {
  // One that is still going on finishes by itself.
  if (rekeyInProgress(dataFilePath(folder))) return;
  QString pending;
  if (keyring.lookup(folder, kPendingPassphraseRole, &pending) != Keyring::Answer::Found) return;
  const QString path = dataFilePath(folder);
  if (QFileInfo::exists(path) && passphraseOpens(path, pending) &&
      keyring.store(folder, kPassphraseRole, pending)) {
    // Replaces what the caller had looked up, because the file now opens under the new passphrase.
    found->passphrase = pending;
    found->source = DataPassphrase::Source::Keyring;
  }
  keyring.remove(folder, kPendingPassphraseRole);
}

}  // namespace

DataPassphrase findDataPassphrase(const QString& folder, Keyring& keyring, bool makeForNewFile) {
  DataPassphrase found;
  const QString fromEnvironment = QString::fromLocal8Bit(qgetenv("BRENVOLT_PASSPHRASE"));
  // A variable set to nothing counts as unset. Otherwise it wins before the keyring or the file is
  // touched.
  if (!fromEnvironment.isEmpty()) {
    found.passphrase = fromEnvironment;
    found.source = DataPassphrase::Source::Environment;
    return found;
  }
  found.passphrase = ownerPassphrase();
  const QString path = dataFilePath(folder);
  removeRekeyLeftovers(path);
  QString kept;
  switch (keyring.lookup(folder, kPassphraseRole, &kept)) {
    case Keyring::Answer::NoKeyring:
      return found;
    case Keyring::Answer::Found:
      found.passphrase = kept;
      found.source = DataPassphrase::Source::Keyring;
      break;
    case Keyring::Answer::Missing:
      break;
  }
  // Must come before the test below: a pending passphrase taken over here sets the source to
  // Keyring, so no random one is made.
  settleCutOffRekey(folder, keyring, &found);
  // size() is 0 for a missing file as well as an empty one. A file with content keeps the default,
  // as a new passphrase would not open it.
  if (found.source == DataPassphrase::Source::Default && makeForNewFile &&
      QFileInfo(path).size() == 0) {
    const QString made = randomPassphrase();
    // Handed out only once the keyring has it; if storing fails, the default stays in use.
    if (!made.isEmpty() && keyring.store(folder, kPassphraseRole, made)) {
      found.passphrase = made;
      found.source = DataPassphrase::Source::Keyring;
    }
  }
  return found;
}

}  // namespace bv
