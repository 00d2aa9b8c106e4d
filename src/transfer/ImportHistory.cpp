/*
 * Supplies what the import dialog remembers, from two separate stores: earlier file names come
 * from the History table, the last choices from the INI file. Reading and writing the choices must
 * use the same section and key names, or a saved value is not found again.
 */
#include "transfer/ImportHistory.h"

#include <QSet>

#include "transfer/ImportChoices.h"

namespace bv {
namespace {
const QString kSection = QStringLiteral("Import");
const QString kKey = QStringLiteral("KeyType");
}  // namespace

QStringList previouslyImported(HistoryFile& history) {
  // Only Type is filled in, as the range covers just the first field of the key.
  HistoryRecord limit;
  limit.Type = kImportHistoryType;
  QStringList names;
  QSet<QString> seen;
  for (const auto& r : history.readAll(KeyRange{kKey, 1}, &limit))
    if (!seen.contains(r.FieldContents)) {
      // The set only answers whether a name was met; the list keeps the key order, so a repeated
      // name stays at its newest place.
      seen.insert(r.FieldContents);
      names << r.FieldContents;
    }
  return names;
}

void readImportValues(const IniFile& ini, ImportDialogValues& v) {
  v.fileName = ini.value(kSection, QStringLiteral("Name"), v.fileName);
  v.type = ini.value(kSection, QStringLiteral("Type"), v.type);
  // An empty type, whether stored or held, becomes the HTML document; the method below is treated
  // likewise.
  if (v.type.isEmpty()) v.type = import::kHtmlDocument;
  v.method = ini.value(kSection, QStringLiteral("Categories"), v.method);
  if (v.method.isEmpty()) v.method = import::kBestGuess;
  v.category = ini.value(kSection, QStringLiteral("Category"), v.category);
  // Only "1" counts as true, so a stored "yes" reads as false.
  v.folderPath =
      ini.value(kSection, QStringLiteral("FolderPath"),
                v.folderPath ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

void writeImportValues(IniFile& ini, const ImportDialogValues& v) {
  ini.setValue(kSection, QStringLiteral("Name"), v.fileName);
  ini.setValue(kSection, QStringLiteral("Type"), v.type);
  ini.setValue(kSection, QStringLiteral("Categories"), v.method);
  ini.setValue(kSection, QStringLiteral("Category"), v.category);
  ini.setValue(kSection, QStringLiteral("FolderPath"),
               v.folderPath ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace bv
