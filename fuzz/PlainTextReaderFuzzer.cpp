// The reader of any text under the fuzzer.
#include "fuzz/DocumentFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return bv::fuzz::readAs(bv::DocumentType::Text, bv::fuzz::bytes(data, size));
}
