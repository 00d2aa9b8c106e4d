// The export settings in BRENVOLT.INI and the export file name's extension.
#include "transfer/ExportSettings.h"

#include "formats/ExportTypes.h"
#include "platform/IniFile.h"

namespace bv {
namespace {
// Loads and saves the export settings as text values in one INI section, and completes the export
// file name a user typed. Reading and writing share these key names, so a key changed here moves
// for both, and values stored under the old key are no longer found. Reading lays the stored
// values over a struct the caller has already filled, so that struct has to hold its defaults
// beforehand.
const QString kName = QStringLiteral("Name");
const QString kType = QStringLiteral("Type");
const QString kCategories = QStringLiteral("Categories");
const QString kCategory = QStringLiteral("Category");
const QString kSiteInfo = QStringLiteral("SiteInfo");
const QString kRatings = QStringLiteral("Ratings");
const QString kOrder = QStringLiteral("Order");
const QString kPasswords = QStringLiteral("Passwords");
}  // namespace

void readExportSettings(const IniFile& ini, ExportSettings& s) {
  s.fileName = ini.value(kExportSection, kName, s.fileName);
  s.type = ini.value(kExportSection, kType, s.type);
  s.categories = ini.value(kExportSection, kCategories, s.categories);
  s.category = ini.value(kExportSection, kCategory, s.category);
  // The flags are fetched without a default of their own. The value already held goes to iniFlag
  // instead.
  s.siteInfo = iniFlag(ini.value(kExportSection, kSiteInfo), s.siteInfo);
  s.rating = iniFlag(ini.value(kExportSection, kRatings), s.rating);
  s.order = ini.value(kExportSection, kOrder, s.order);
  s.passwords = iniFlag(ini.value(kExportSection, kPasswords), s.passwords);
  // This comes after the read so that it catches both a blank key and a blank value held before.
  if (s.order.trimmed().isEmpty()) s.order = QStringLiteral("Location");
}

int bodyFlagOf(const IniFile& brenvoltIni) {
  // Text that is missing or not a number converts to 0 and gives the flag 1. A stored 1 gives 0,
  // and a stored 2 gives -1, which still counts as set.
  return 1 - brenvoltIni.value(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"))
                 .trimmed()
                 .toInt();
}

void writeExportSettings(IniFile& ini, const ExportSettings& s) {
  ini.setValue(kExportSection, kName, s.fileName);
  ini.setValue(kExportSection, kType, s.type);
  ini.setValue(kExportSection, kCategories, s.categories);
  ini.setValue(kExportSection, kCategory, s.category);
  ini.setValue(kExportSection, kSiteInfo, s.siteInfo ? QStringLiteral("1") : QStringLiteral("0"));
  ini.setValue(kExportSection, kRatings, s.rating ? QStringLiteral("1") : QStringLiteral("0"));
  ini.setValue(kExportSection, kOrder, s.order);
  ini.setValue(kExportSection, kPasswords, s.passwords ? QStringLiteral("1") : QStringLiteral("0"));
}

QString exportFileNameFor(const QString& typed, const QString& type) {
  // Without a slash the index is -1, so the name is the whole text and the folder part is empty.
  // For ASCII, "/home/U/My.Files/List" becomes "/home/U/My.Files/list.txt": the dot in the folder
  // does not count as an extension.
  const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
  const QString name = typed.mid(slash + 1);
  if (name.contains(QLatin1Char('.'))) return typed;
  // The JSON Lines file gets the extension by which the import knows it.
  const QString extension = type.startsWith(QLatin1Char('H'))             ? QStringLiteral(".htm")
                            : exportTypeOf(type) == ExportType::JsonLines ? QStringLiteral(".jsonl")
                                                                          : QStringLiteral(".txt");
  return typed.left(slash + 1) + (name + extension).toLower();
}

}  // namespace bv
