// The INI files' reading under the fuzzer: the program's keys read from any file, a value
// changed and the file written back and read again.
#include "fuzz/FuzzInput.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::fuzz::InputFile file(data, size, QStringLiteral("BRENVOLT.INI"));
  auto ini = bv::openIniFile(file.path());
  static const char* const keys[][2] = {
      {"Validator", "Timeout"},     {"Options", "ClipboardMonitor"}, {"InternetShortcut", "URL"},
      {"DISPLAY STRINGS 2.0", "1"}, {"Window Positions", "Browser"}, {"", ""}};
  for (const auto& k : keys) {
    const QString section = QString::fromLatin1(k[0]), key = QString::fromLatin1(k[1]);
    bv::iniFlag(ini->value(section, key));
    ini->contains(section, key);
  }
  ini->setValue(QStringLiteral("Options"), QStringLiteral("Fuzzed"), QStringLiteral("Yes"));
  ini->removeSection(QStringLiteral("Window Positions"));
  if (ini->save()) {
    auto again = bv::openIniFile(file.path());
    bv::fuzz::require(
        again->value(QStringLiteral("Options"), QStringLiteral("Fuzzed")) == QLatin1String("Yes"),
        "a value written is read back");
  }
  return 0;
}
