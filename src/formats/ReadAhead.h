#pragma once
// Reading a document ahead: the reader runs on a thread of its own, a few
// thousand events before the caller, who handles what was found meanwhile
// (an import adds each location to the store while the next lines are read).
#include "formats/ReadDocument.h"

namespace bv {

// As readDocument: the same events in the same order, on the caller's
// thread, and `keepGoing` asked after each line with the position read, so
// that a run stopped there has handled nothing of the lines after it.
ReadOutcome readDocumentAhead(QIODevice& device, DocumentType type, DocumentEvents& events,
                              const std::function<bool(qint64 done, qint64 total)>& keepGoing);

}  // namespace bv
