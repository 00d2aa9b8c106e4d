#pragma once
// Reads a "JSON Lines (all fields)" file (JsonLines.h) line by line, handing on
// each category, fragment and location it holds. A line that holds none of
// them (not a JSON object, an unknown table, a field that does not fit) is
// handed on as a passed-over line with its number and the reason; blank lines
// are skipped.
#include <QIODevice>
#include <functional>

#include "data/Records.h"
#include "formats/ReadDocument.h"

namespace bv {

class JsonLinesEvents {
 public:
  virtual ~JsonLinesEvents() = default;
  virtual void category(CategoryRecord record) = 0;
  virtual void fragment(CatHTMLRecord record) = 0;
  virtual void location(LocationRecord record) = 0;
  virtual void passedOver(qint64 lineNumber, const QString& reason) = 0;
};

// `keepGoing` is asked after every line with the bytes read and the total (0 when unknown).
ReadOutcome readJsonLines(QIODevice& device, JsonLinesEvents& events,
                          const std::function<bool(qint64 done, qint64 total)>& keepGoing = {});

}  // namespace bv
