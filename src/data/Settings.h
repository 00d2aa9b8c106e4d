#pragma once
#include <QString>

#include "data/FileManager.h"

namespace bv {

class IniFile;

// The four user options, held while the program runs.
struct Options {
  QString doubleClickAction = QStringLiteral("Start URL");  // "Start URL" or "Edit Record"
  int noTray = 0;    // 1: minimising does not hide the frame into the tray
  int secure = 0;    // 1: the password is asked at start-up
  QString password;  // as stored: blank, or the hash of the password
};

inline const QString kStartUrl = QStringLiteral("Start URL");
inline const QString kEditRecord = QStringLiteral("Edit Record");

// Reads and writes the options in the Configuration table; a missing option
// falls back to the "Settings" section of WIN.INI and is then stored.
class Settings {
 public:
  Settings(Storage& storage, MessageService& messages, IniFile& winIni);

  void loadSettings(Options& options);
  QString getSetting(const QString& name, const QString& defaultValue);
  void putSetting(const QString& name, const QString& value);

  // The options dialog writes its four options in one batch.
  void beginBatch();
  void flushBatch();
  // Stores the four options in one batch, in the order the dialog gives them.
  void storeOptions(const Options& options);

  ConfigurationFile& table() { return config_; }

 private:
  bool ensureOpen();
  ConfigurationFile config_;
  MessageService& messages_;
  IniFile& winIni_;
};

// Text that is not a number reads as 0.
int numberOf(const QString& text);

}  // namespace bv
