// Keeping the list of previously exported files short and adding the new one.
#include "transfer/ExportHistory.h"

namespace bv {

void rememberExportFile(HistoryFile& history, const QString& fileName, int day, int time) {
  if (history.records() > 9) {
    // In the key order (type, newest first) the oldest "Export" record is the last of its type.
    HistoryRecord probe;
    probe.Type = kExportHistoryType;
    const auto exports = history.readAll(KeyRange{QStringLiteral("KeyType"), 1}, &probe);
    if (!exports.empty()) history.remove(exports.back());
  }
  HistoryRecord r;
  r.Type = kExportHistoryType;
  r.FieldContents = fileName;
  r.Date = day;
  r.Time = time;
  history.tryInsert(r);
}

}  // namespace bv
