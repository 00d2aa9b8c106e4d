// The HTML and bookmark-file reader under the fuzzer.
#include "fuzz/DocumentFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return bv::fuzz::readAs(bv::DocumentType::Html, bv::fuzz::bytes(data, size));
}
