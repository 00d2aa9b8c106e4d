// The hotkey's key names under the fuzzer: a code is a virtual-key code in the low byte and
// the four modifier bits above it, or 0.
#include "fuzz/FuzzInput.h"
#include "shell/HotKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int code = bv::HotKeys::ParseKeyName(bv::fuzz::text(data, size));
  bv::fuzz::require(code >= 0 && code < 0x1000, "a hotkey code is a key and its modifiers");
  return 0;
}
