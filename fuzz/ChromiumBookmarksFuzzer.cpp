// Chromium's Bookmarks file (JSON) under the fuzzer.
#include <QBuffer>

#include "formats/BrowserBookmarks.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray input = bv::fuzz::bytes(data, size);
  QBuffer device(&input);
  device.open(QIODevice::ReadOnly);
  bv::readChromiumBookmarks(device);
  return 0;
}
