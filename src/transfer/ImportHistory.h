#pragma once
// The files imported before, kept as History records of type "Import", and
// the import dialog's last choices in BRENVOLT.INI, section "Import".
#include <QStringList>

#include "data/FileManager.h"
#include "platform/IniFile.h"

namespace bv {

inline const QString kImportHistoryType = QStringLiteral("Import");

// The names of the files imported before, newest first, each once.
QStringList previouslyImported(HistoryFile& history);
// Records an import: when the History table holds more than 9 records, the
// oldest "Import" entry goes first; then the new entry is added (a failure
// to add is ignored).
void recordImport(HistoryFile& history, const QString& fileName, int date, int time);

// The dialog's four values as BRENVOLT.INI keeps them ("Name", "Type",
// "Categories", "Category"); a missing key keeps the value held.
struct ImportDialogValues {
  QString fileName;
  QString type;
  QString method;
  QString category;
};
void readImportValues(const IniFile& ini, ImportDialogValues& values);
void writeImportValues(IniFile& ini, const ImportDialogValues& values);

}  // namespace bv
