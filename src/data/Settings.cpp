/*
 * Moves the options between an Options and the configuration table, which holds one record for
 * each name. loadSettings reads through getSetting and storeOptions writes through putSetting;
 * both look the record up by KeyDataType and open the table themselves when it is closed.
 * loadSettings closes the table when done, while storeOptions frames its writes as a batch and
 * leaves it open. Failures are not returned: getSetting falls back to a usable value and
 * putSetting gives up, so a caller cannot tell from the result.
 */
#include "data/Settings.h"

#include "data/RecordFields.h"
#include "platform/IniFile.h"

namespace bv {

Settings::Settings(Storage& storage, MessageService& messages, IniFile& winIni)
    : config_(storage, messages), messages_(messages), winIni_(winIni) {
  // getSetting shows its own message for a failed read, so the table must not report the same
  // error as well.
  config_.setReportReadErrors(false);
}

// Spaces around the number are allowed: " 1 " gives 1, while "", "yes" and a number too large for
// an int give 0.
int numberOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : 0;
}

bool Settings::ensureOpen() {
  return config_.isOpen() || config_.open() == kOpened;
}

void Settings::loadSettings(Options& options) {
  config_.open();
  options.doubleClickAction =
      cutToWidth(getSetting(QStringLiteral("DoubleClickAction"), options.doubleClickAction), 20);
  options.noTray = numberOf(getSetting(QStringLiteral("NoTray"), QString::number(options.noTray)));
  options.secure = numberOf(getSetting(QStringLiteral("Secure"), QString::number(options.secure)));
  // The stored password is a hash, longer than the 32 characters of a typed one.
  options.password = getSetting(QStringLiteral("Password"), options.password);
  config_.close();
}

QString Settings::getSetting(const QString& name, const QString& defaultValue) {
  if (!ensureOpen()) return defaultValue;
  ConfigurationRecord probe;
  probe.DataType = fieldText(name, fieldWidth<ConfigurationRecord>("DataType"));
  auto found = config_.fetch(QStringLiteral("KeyDataType"), probe);
  if (found) return found->DataValue;
  // No record can mean a missing name or a failed read. Only a missing one may go on to WIN.INI,
  // or a read error would insert a name that may already be stored.
  if (config_.readFailed()) {
    messages_.show(msg::configurationReadError(probe.DataType, config_.lastError()));
    return defaultValue;
  }
  ConfigurationRecord record;
  record.DataType = probe.DataType;
  record.DataValue = fieldText(winIni_.value(QStringLiteral("Settings"), name, defaultValue), 255);
  // A blank value is not stored, so the next call looks in WIN.INI again. A failed insert is
  // shown, but the value found is still returned.
  if (!isBlank(record.DataValue) && !config_.tryInsert(record))
    messages_.show(msg::configurationWriteError(record.DataType, config_.lastError()));
  return record.DataValue;
}

void Settings::putSetting(const QString& name, const QString& value) {
  if (!ensureOpen()) return;
  ConfigurationRecord probe;
  probe.DataType = fieldText(name, fieldWidth<ConfigurationRecord>("DataType"));
  auto found = config_.fetch(QStringLiteral("KeyDataType"), probe);
  bool ok;
  if (found) {
    found->DataValue = value;
    ok = config_.tryUpdate(*found);
  } else {
    probe.DataValue = value;
    ok = config_.tryInsert(probe);
  }
  if (!ok)
    messages_.show(msg::configurationWriteError(padded(probe.DataType, 40), config_.lastError()));
}

void Settings::beginBatch() {
  if (ensureOpen()) config_.beginBatch();
}

void Settings::flushBatch() {
  config_.flushBatch();
}

void Settings::storeOptions(const Options& options) {
  beginBatch();
  putSetting(QStringLiteral("DoubleClickAction"), options.doubleClickAction);
  putSetting(QStringLiteral("NoTray"), QString::number(options.noTray));
  putSetting(QStringLiteral("Secure"), QString::number(options.secure));
  putSetting(QStringLiteral("Password"), options.password);
  flushBatch();
}

}  // namespace bv
