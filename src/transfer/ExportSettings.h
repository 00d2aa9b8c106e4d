#pragma once
// The export settings shared by the export dialog and the export run, with
// their keys in BRENVOLT.INI (section "Export") and the file name's extension rule.
#include <QString>

namespace bv {

class IniFile;

struct ExportSettings {
  QString fileName;  // the main output; also the start of the frame style's page names
  QString type;      // "HTML - Table", "HTML - Simple", "HTML - Frame", "ASCII", "Comma-Delimited"
  QString categories;  // "All" or "Selected"
  QString category;    // the category exported when categories is "Selected"
  QString order;       // "Location" or "Description"
  bool siteInfo = false;
  bool rating = false;
  bool passwords = false;  // "JSON Lines (all fields)" writes the passwords only when asked

  bool selected() const { return categories.trimmed() == QLatin1String("Selected"); }
  bool descriptionOrder() const { return order.trimmed() == QLatin1String("Description"); }
};

inline const QString kExportSection = QStringLiteral("Export");

// Reads the seven keys, each with the value already held as its default; an empty
// order becomes "Location".
void readExportSettings(const IniFile& ini, ExportSettings& settings);
void writeExportSettings(IniFile& ini, const ExportSettings& settings);

// The body flag of the frame style, from BRENVOLT.INI's "Settings" key BodyInFrame: 1 minus
// its value, so that the category pages carry a body tag (a flag other than 0) unless it is 1.
int bodyFlagOf(const IniFile& brenvoltIni);

// A file name without "." gets ".htm" (types beginning with "H"), ".jsonl" (JSON Lines) or ".txt",
// and is then turned to lower case; any other name is kept as typed. Only the file's own name
// counts and changes: its folders are kept as they are written.
QString exportFileNameFor(const QString& typed, const QString& type);

}  // namespace bv
