// The "JSON Lines (all fields)" reader under the fuzzer: every record it hands on keeps what
// the reader promises (a validation result among its three values); a line that does not
// fit is passed over with its number, never read as a record.
#include <QBuffer>

#include "formats/JsonLinesReader.h"
#include "fuzz/FuzzInput.h"

namespace {

class CheckedRecords final : public bv::JsonLinesEvents {
 public:
  void category(bv::CategoryRecord) override {}
  void fragment(bv::CatHTMLRecord) override {}
  void location(bv::LocationRecord record) override {
    bv::fuzz::require(record.Validated >= 0 && record.Validated <= 2,
                      "a location's validation result is one of its values");
  }
  void passedOver(qint64 lineNumber, const QString&) override {
    bv::fuzz::require(lineNumber > 0, "a passed-over line has its number");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray input = bv::fuzz::bytes(data, size);
  QBuffer device(&input);
  device.open(QIODevice::ReadOnly);
  CheckedRecords records;
  const bv::ReadOutcome outcome = bv::readJsonLines(device, records);
  bv::fuzz::require(outcome.complete, "a buffer is read to its end");
  return 0;
}
