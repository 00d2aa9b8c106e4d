#pragma once
// The export files remembered in the History table, for the export dialog's
// list of previously exported files.
#include <QString>

#include "data/FileManager.h"

namespace bv {

inline const QString kExportHistoryType = QStringLiteral("Export");

// When History holds more than 9 records (of any type) the oldest "Export"
// record is deleted; then the file is added with the given day and time. A
// record that cannot be added is let go without a word.
void rememberExportFile(HistoryFile& history, const QString& fileName, int day, int time);

}  // namespace bv
