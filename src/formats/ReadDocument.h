#pragma once
// Reads a whole document of one of the three kinds from a device, handing on
// what it finds as events. The reader stops early when `keepGoing` says so.
#include <QIODevice>
#include <functional>
#include <memory>

#include "formats/DocumentEvents.h"

namespace bv {

struct ReadOutcome {
  bool complete = true;  // read to its end (false: stopped, or a read error)
  QString errorText;     // the read error, if any
};

std::unique_ptr<DocumentReader> makeDocumentReader(DocumentType type);

// `keepGoing` is asked after every line with the bytes read and the total (0 when unknown).
ReadOutcome readDocument(QIODevice& device, DocumentType type, DocumentEvents& events,
                         const std::function<bool(qint64 done, qint64 total)>& keepGoing = {});

}  // namespace bv
