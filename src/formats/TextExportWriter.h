#pragma once
// The two text formats of the export: "ASCII", one line of fixed-width fields
// per location (location at column 52, description at 308, site info at 564),
// and "Comma-Delimited", the clipped fields in double quotes, the rating bare.
// Texts are written unchanged. The file is written whole through ExportPageFile;
// failures come back as texts from takeProblems().
#include <QStringList>

#include "data/Records.h"
#include "formats/ExportLocation.h"
#include "formats/ExportPageFile.h"
#include "formats/ExportTypes.h"

namespace bv {

class TextExportWriter {
 public:
  // Any type other than the two text formats writes no lines: an empty file.
  TextExportWriter(ExportType type, QString fileName, bool siteInfo, bool rating);

  void begin();
  void add(const ExportLocation& location);
  void add(const LocationRecord& location) { add(ExportLocationCopy(location).view()); }
  void finish();
  void abandon() { file_.discard(); }

  QStringList takeProblems();
  bool anyProblem() const { return anyProblem_; }

 private:
  void appendLine(QByteArray& out, const ExportLocation& r) const;
  void noteFailure();

  ExportType type_;
  QString fileName_;
  bool siteInfo_;
  bool rating_;
  ExportPageFile file_;
  QStringList problems_;
  bool anyProblem_ = false;
  bool reported_ = false;
};

}  // namespace bv
