#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "data/Settings.h"
#include "data/Storage.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace bv {

struct ProgramPaths {
  QString workingFolder;  // table files and POSITION.INI
  QString configFolder;   // BRENVOLT.INI and WIN.INI
};

// The program-wide state: created once in main (and afresh in each test) and
// handed to whatever needs it, so there are no hidden globals.
class Program : public QObject {
  Q_OBJECT
 public:
  Program(MessageService& messages, ProgramPaths paths, QString passphrase,
          int lockRecoveryMs = 10000);
  ~Program() override;

  // The program's message service. A fatal message raised through it first
  // announces aboutToHalt (windows save their placements) and writes the INI
  // files, then ends the program.
  MessageService& messages() { return haltSaving_; }
  Storage& storage() { return *storage_; }
  Settings& settings() { return *settings_; }
  IniFile& positionIni() { return *positionIni_; }
  IniFile& brenvoltIni() { return *brenvoltIni_; }
  IniFile& winIni() { return *winIni_; }
  const ProgramPaths& paths() const { return paths_; }

  Options options;
  QString sharedFileName =
      QStringLiteral("bookmark.htm");  // import files and the previous version's table
  QString exportFileName;
  QString versionText = QStringLiteral("2.0");
  int bodyFlag = 1;

  // Writes the INI files that were changed.
  void saveIniFiles();
  // After a restore has put other INI files in place: the program's copies are never written.
  void keepIniFilesOnDisk() { keepIniFiles_ = true; }
  bool savesIniFiles() const { return !keepIniFiles_; }

 signals:
  // Locations were added, changed or deleted: told on the program's thread
  // once per committed transaction, whichever connection (the windows', a
  // job's) committed it. Lists follow the positions or, on reset, read afresh.
  void locationsChanged(const bv::LocationChanges& changes);
  // The program is about to end on a fatal message: save what must survive.
  void aboutToHalt();

 public:
  // Passes committed changes of any connection on to locationsChanged; give
  // it to every Storage the program opens (a job's connection included).
  LocationChangeListener& changeListener() { return changes_; }

 private:
  class ChangesToSignal final : public LocationChangeListener {
   public:
    explicit ChangesToSignal(Program& program) : program_(program) {}
    void locationsCommitted(const LocationChanges& changes) override;

   private:
    Program& program_;
  };

  class HaltSaving final : public MessageService {
   public:
    HaltSaving(Program& program, MessageService& shown) : program_(program), shown_(shown) {}
    Button ask(const Message& message) override { return shown_.ask(message); }
    [[noreturn]] void halt(const QString& haltText) override;

   private:
    Program& program_;
    MessageService& shown_;
  };

  MessageService& messages_;
  HaltSaving haltSaving_{*this, messages_};
  ChangesToSignal changes_{*this};
  ProgramPaths paths_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<IniFile> positionIni_, brenvoltIni_, winIni_;
  std::unique_ptr<Settings> settings_;
  bool keepIniFiles_ = false;
};

}  // namespace bv
