// The comma-delimited reader under the fuzzer, as the file comes: the program's own layout, or
// a first line that names the columns.
#include "fuzz/DocumentFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return bv::fuzz::readAs(bv::DocumentType::Delimited, bv::fuzz::bytes(data, size));
}
