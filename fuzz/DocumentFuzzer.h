#pragma once
// The document readers under the fuzzer: the bytes read as a file of one kind through the
// reading the import uses, every event checked against what the readers promise (an empty
// address may be handed on: the import refuses it).
#include <QBuffer>

#include "formats/ReadDocument.h"
#include "fuzz/FuzzInput.h"

namespace bv::fuzz {

class CheckedEvents final : public DocumentEvents {
 public:
  void location(const FoundLocation& found) override {
    // The width counts characters: one outside the BMP takes two UTF-16 units.
    require(found.category.toUcs4().size() <= kFoundCategoryWidth,
            "a found category fits its width");
  }
};

inline int readAs(DocumentType type, const QByteArray& input) {
  QByteArray copy = input;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  CheckedEvents events;
  const ReadOutcome outcome = readDocument(device, type, events);
  require(outcome.complete, "a buffer is read to its end");
  return 0;
}

}  // namespace bv::fuzz
