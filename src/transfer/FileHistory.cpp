// Keeping the History table short and adding a file to it.
#include "transfer/FileHistory.h"

namespace bv {

void addToFileHistory(HistoryFile& history, const QString& type, const QString& fileName, int date,
                      int time) {
  if (history.records() > 9) {
    // In the key order (type, newest first) the oldest record of the type is the last of it.
    HistoryRecord probe;
    probe.Type = type;
    const auto ofType = history.readAll(KeyRange{QStringLiteral("KeyType"), 1}, &probe);
    if (!ofType.empty()) history.remove(ofType.back());
  }
  HistoryRecord r;
  r.Type = type;
  r.FieldContents = fileName;
  r.Date = date;
  r.Time = time;
  history.tryInsert(r);
}

}  // namespace bv
