#pragma once
// The files imported before, kept as History records of type "Import", and
// the import dialog's last choices in BRENVOLT.INI, section "Import".
#include <QStringList>

#include "data/FileManager.h"
#include "platform/IniFile.h"
#include "transfer/FileHistory.h"

namespace bv {

// The names of the files imported before, newest first, each once.
QStringList previouslyImported(HistoryFile& history);

// The dialog's values as BRENVOLT.INI keeps them ("Name", "Type",
// "Categories", "Category", and "FolderPath" 1 or 0); a missing key keeps
// the value held.
struct ImportDialogValues {
  QString fileName;
  QString type;
  QString method;
  QString category;
  bool folderPath = false;
};
void readImportValues(const IniFile& ini, ImportDialogValues& values);
void writeImportValues(IniFile& ini, const ImportDialogValues& values);

}  // namespace bv
