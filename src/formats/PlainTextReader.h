#pragma once
// Reads any text: every address that begins with one of the markers ("a href",
// "http://", "https://", "ftp://", "telnet://", "news://", "gopher://") is a
// location, described by the rest of its line. Plain text suggests no category.
#include "formats/DocumentEvents.h"

namespace bv {

class PlainTextReader final : public DocumentReader {
 public:
  void readLine(const QString& line, DocumentEvents& events) override;
};

}  // namespace bv
