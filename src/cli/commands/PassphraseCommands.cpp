// brenvolt-cli passphrase set and show: the data file's passphrase, kept in the desktop's
// keyring (or given in $BRENVOLT_PASSPHRASE, else the build's default).
#include <QFileInfo>

#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/DataFileRekey.h"
#include "data/DataPassphrase.h"
#include "data/Text.h"
#include "platform/Keyring.h"

namespace bv {
namespace {

QString sourceText(const DataPassphrase& p) {
  switch (p.source) {
    case DataPassphrase::Source::Environment:
      return QStringLiteral("from $BRENVOLT_PASSPHRASE");
    case DataPassphrase::Source::Keyring:
      return QStringLiteral("from the keyring");
    case DataPassphrase::Source::Default:
      break;
  }
  return QStringLiteral("the build's default");
}

// The new passphrase: the first line of standard input.
bool readNewPassphrase(CliSession& s, QString* passphrase) {
  QByteArray bytes = s.input().readLine();
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  if (!isValidUtf8(bytes)) {
    s.refuse(QStringLiteral("The passphrase on standard input is not UTF-8 text."));
    return false;
  }
  *passphrase = QString::fromUtf8(bytes);
  if (passphrase->trimmed().isEmpty()) {
    s.refuse(QStringLiteral("No passphrase on standard input: nothing was changed."));
    return false;
  }
  return true;
}

}  // namespace

int showPassphrase(CliSession& s) {
  // Asked for, the passphrase is printed: for moving the data to another machine.
  // Only read: a folder without a data file gets no passphrase made for it here.
  const DataPassphrase p = findDataPassphrase(s.folder(), s.keyring(), false);
  s.out() << p.passphrase << '\n';
  s.err() << "(" << sourceText(p) << ")" << Qt::endl;
  return 0;
}

int setPassphrase(CliSession& s) {
  const bool generate = s.flag(QStringLiteral("generate"));
  const QString path = dataFilePath(s.folder());
  if (QFileInfo(path).size() == 0)
    return s.refuse(QStringLiteral("No data file in %1: nothing to re-key.").arg(s.folder()));
  const DataPassphrase current = s.passphrase();
  QString next;
  if (generate) {
    next = randomPassphrase();
    if (next.isEmpty()) return s.refuse(QStringLiteral("No random passphrase could be made."));
  } else if (!readNewPassphrase(s, &next)) {
    return 1;
  }
  if (next == current.passphrase) return s.refuse(QStringLiteral("That passphrase is in use."));

  Keyring& keyring = s.keyring();
  // With no keyring only a passphrase the user has typed can be used: a made one would be lost.
  const bool keep = keyring.store(s.folder(), kPendingPassphraseRole, next);
  if (!keep && generate)
    return s.refuse(
        QStringLiteral("No keyring answers: a made passphrase would be lost. "
                       "Give one on standard input instead."));
  RekeySteps steps;
  steps.afterSwap = [&] {
    if (keep && keyring.store(s.folder(), kPassphraseRole, next))
      keyring.remove(s.folder(), kPendingPassphraseRole);
  };
  QString error;
  if (!rekeyDataFile(path, current.passphrase, next, steps, &error)) {
    if (keep) keyring.remove(s.folder(), kPendingPassphraseRole);
    return s.refuse(error);
  }
  if (keep) {
    s.out() << "The data file is re-keyed; its passphrase is in the keyring.\n";
    if (current.source == DataPassphrase::Source::Environment)
      s.out() << "Unset BRENVOLT_PASSPHRASE: it holds the old passphrase and would be used "
                 "before the keyring's.\n";
  } else {
    s.out() << "The data file is re-keyed. No keyring answers: set BRENVOLT_PASSPHRASE to the "
               "new passphrase for every start.\n";
  }
  return 0;
}

}  // namespace bv
