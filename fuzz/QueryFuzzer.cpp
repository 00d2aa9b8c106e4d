// The query language under the fuzzer: a text either compiles or gives its error.
#include "fuzz/FuzzInput.h"
#include "query/Query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::CompiledQuery query = bv::compileQuery(bv::fuzz::text(data, size));
  if (!query.ok()) bv::fuzz::require(!query.error->message.isEmpty(), "an error says what it is");
  return 0;
}
