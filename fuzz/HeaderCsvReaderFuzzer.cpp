// The comma-delimited reader behind a first line that names the columns, so that every input
// reaches the records read by that header (RFC 4180 quoting): the first byte picks the header.
#include <array>

#include "fuzz/DocumentFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<const char*, 4> headers{
      "url,title,time_added,tags,status\n",
      "URL,Title,Selection,Folder,Timestamp,Tags\n",
      "folder,name,href,description,note,excerpt\n",
      "\"link\",\"title\",\"folder\",\"tags\"\r\n",
  };
  if (size == 0) return 0;
  const QByteArray input =
      QByteArray(headers[data[0] % headers.size()]) + bv::fuzz::bytes(data + 1, size - 1);
  return bv::fuzz::readAs(bv::DocumentType::Delimited, input);
}
