// Internet shortcut files under the fuzzer: the address read from the file and the location
// filed from it, under a favorites folder and elsewhere.
#include "fuzz/FuzzInput.h"
#include "locations/InternetShortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::fuzz::InputFile file(data, size, QStringLiteral("Some Site.url"));
  const QString url = bv::shortcutUrl(file.path());
  const QString folder = QFileInfo(file.path()).absolutePath();
  bv::shortcutLocation(file.path(), url, folder);
  bv::shortcutLocation(file.path(), url, QStringLiteral("/elsewhere"));
  return 0;
}
