// Firefox's places.sqlite under the fuzzer, read as the import reads it: copied, then opened
// through the store's own engine for reading only.
#include "formats/BrowserBookmarks.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::fuzz::InputFile file(data, size, QStringLiteral("places.sqlite"));
  const bv::BookmarksRead read = bv::readFirefoxBookmarks(file.path());
  if (!read.ok()) bv::fuzz::require(read.bookmarks.empty(), "a file refused gives nothing");
  return 0;
}
