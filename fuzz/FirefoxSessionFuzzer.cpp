// Firefox's session file under the fuzzer: "mozLz40", the unpacked size, an LZ4 block of JSON.
#include "fuzz/FuzzInput.h"
#include "platform/linux/BrowserSessions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bv::readFirefoxSession(bv::fuzz::bytes(data, size));
  return 0;
}
