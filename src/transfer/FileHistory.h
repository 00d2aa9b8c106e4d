#pragma once
// The files imported and exported before, kept in the History table as records of type
// "Import" and "Export" (newest first in its key), for the import and export dialogs' lists.
#include <QString>

#include "data/FileManager.h"

namespace bv {

inline const QString kImportHistoryType = QStringLiteral("Import");
inline const QString kExportHistoryType = QStringLiteral("Export");

// Adds a file of the type with its date and time. When History holds more than 9 records (of
// any type), the oldest record of the type goes first. A record that cannot be added is let go
// without a word.
void addToFileHistory(HistoryFile& history, const QString& type, const QString& fileName, int date,
                      int time);

}  // namespace bv
