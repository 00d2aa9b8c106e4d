// Chromium's session log (SNSS) under the fuzzer.
#include "fuzz/FuzzInput.h"
#include "platform/linux/BrowserSessions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bv::readChromiumSession(bv::fuzz::bytes(data, size));
  return 0;
}
