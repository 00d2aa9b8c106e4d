/*
 * Turns a device's text into events: TextLines splits and decodes it, and the reader chosen for
 * the document's type gets each line in turn, then a finish() call after the last.
 */
#include "formats/ReadDocument.h"

#include "formats/DelimitedReader.h"
#include "formats/HtmlBookmarkReader.h"
#include "formats/PlainTextReader.h"
#include "formats/TextLines.h"

namespace bv {

std::unique_ptr<DocumentReader> makeDocumentReader(DocumentType type) {
  switch (type) {
    case DocumentType::Html:
      return std::make_unique<HtmlBookmarkReader>();
    case DocumentType::Delimited:
      return std::make_unique<DelimitedReader>();
    case DocumentType::Text:
    case DocumentType::JsonLines:
      break;
  }
  return std::make_unique<PlainTextReader>();
}

ReadOutcome readDocument(QIODevice& device, DocumentType type, DocumentEvents& events,
                         const std::function<bool(qint64, qint64)>& keepGoing) {
  TextLines lines(device);
  auto reader = makeDocumentReader(type);
  while (auto line = lines.next()) {
    reader->readLine(*line, events);
    if (keepGoing && !keepGoing(lines.position(), lines.size())) return {false, {}};
  }
  // The loop ends alike at the end of the text and at a read error; only the error text tells them
  // apart, and finish() must follow a full read only.
  if (!lines.errorText().isEmpty()) return {false, lines.errorText()};
  reader->finish(events);
  return {};
}

}  // namespace bv
