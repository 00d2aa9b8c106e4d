// The clipboard monitor's extraction under the fuzzer: the text cut as the monitor cuts it,
// then every location found in it.
#include "clipboard/ClipboardExtraction.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = bv::fuzz::text(data, size);
  const QString cut = bv::cutClipboardText(text);
  for (const auto& found : bv::findLocations(cut, cut.size() < text.size()))
    bv::fuzz::require(!found.location.isEmpty(), "a clipped location has an address");
  return 0;
}
