#include "data/Program.h"

#include <QDir>
#include <cstdlib>

namespace bv {

Program::Program(MessageService& messages, ProgramPaths paths, QString passphrase,
                 int lockRecoveryMs)
    : messages_(messages), paths_(std::move(paths)) {
  storage_ = std::make_unique<Storage>(
      StorageOptions{paths_.workingFolder, std::move(passphrase), lockRecoveryMs});
  positionIni_ = openIniFile(QDir(paths_.workingFolder).filePath(QStringLiteral("POSITION.INI")));
  brenvoltIni_ = openIniFile(QDir(paths_.configFolder).filePath(QStringLiteral("BRENVOLT.INI")));
  winIni_ = openIniFile(QDir(paths_.configFolder).filePath(QStringLiteral("WIN.INI")));
  settings_ = std::make_unique<Settings>(*storage_, this->messages(), *winIni_);
}

Program::~Program() {
  saveIniFiles();
}

void Program::HaltSaving::halt(const QString& haltText) {
  emit program_.aboutToHalt();
  program_.saveIniFiles();
  shown_.halt(haltText);
  std::abort();  // halt() does not return
}

void Program::saveIniFiles() {
  positionIni_->save();
  brenvoltIni_->save();
  winIni_->save();
}

}  // namespace bv
