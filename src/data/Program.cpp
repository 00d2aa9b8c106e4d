#include "data/Program.h"

#include <QDir>
#include <cstdlib>

namespace bv {

Program::Program(MessageService& messages, ProgramPaths paths, QString passphrase,
                 int lockRecoveryMs)
    : messages_(messages), paths_(std::move(paths)) {
  storage_ = std::make_unique<Storage>(
      StorageOptions{paths_.workingFolder, std::move(passphrase), lockRecoveryMs});
  storage_->setChangeListener(&changes_);
  positionIni_ = openIniFile(QDir(paths_.workingFolder).filePath(QStringLiteral("POSITION.INI")));
  brenvoltIni_ = openIniFile(QDir(paths_.configFolder).filePath(QStringLiteral("BRENVOLT.INI")));
  winIni_ = openIniFile(QDir(paths_.configFolder).filePath(QStringLiteral("WIN.INI")));
  settings_ = std::make_unique<Settings>(*storage_, this->messages(), *winIni_);
}

Program::~Program() {
  saveIniFiles();
}

void Program::ChangesToSignal::locationsCommitted(const LocationChanges& changes) {
  // Queued even on the program's own thread: the committing code is still on
  // its way out of the store when the lists read again.
  QMetaObject::invokeMethod(
      &program_, [p = &program_, changes] { emit p->locationsChanged(changes); },
      Qt::QueuedConnection);
}

void Program::HaltSaving::halt(const QString& haltText) {
  emit program_.aboutToHalt();
  program_.saveIniFiles();
  shown_.halt(haltText);
  std::abort();  // halt() does not return
}

void Program::saveIniFiles() {
  if (keepIniFiles_) return;
  positionIni_->save();
  brenvoltIni_->save();
  winIni_->save();
}

}  // namespace bv
