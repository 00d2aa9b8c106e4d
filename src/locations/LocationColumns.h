#pragma once
// The fourteen columns of the locations list: heading, width, field, and the
// text each shows; shared by the list, its print, its export and its graph.
#include <QLocale>
#include <QString>
#include <QVariant>
#include <vector>

#include "data/Records.h"

namespace bv {

struct LocationColumn {
  QString heading;  // empty for the validation icon
  int width;        // dialog units
  QString field;    // the LocationRecord field shown
};

enum LocationColumnIndex : int {
  kValidatedColumn = 0,
  kDescriptionColumn,
  kLocationColumn,
  kCategoryColumn,
  kRatingColumn,
  kKeywordColumn,
  kLastVisitColumn,
  kLastValidatedColumn,
  kCommentsColumn,
  kUserNameColumn,
  kPasswordColumn,
  kCustom1Column,
  kCustom2Column,
  kCustom3Column,
  kLocationColumnCount
};

const std::vector<LocationColumn>& locationColumns();
// The column that shows a field, or -1.
int columnOfField(const QString& field);

// The text a column shows: the rating blank at 0, dates short, the password as
// one "*" per character; the validation column shows only its icon (empty text).
QString locationColumnText(const LocationRecord& r, int column, const QLocale& locale = QLocale());
// The raw value under a column (a number, a day number, the stored text).
QVariant locationColumnValue(const LocationRecord& r, int column);
// "Unknown", "Passed" or "Failed": the validation state in words, for a print, an export, a graph.
QString validationText(int validated);
// The text a column gives to a print or an export: as shown, the state in words.
QString locationColumnExportText(const LocationRecord& r, int column);
// A heading for a print or an export ("Validated" for the icon column).
QString locationColumnExportHeading(int column);

// The list's design format: changes whenever the columns do, so that a saved
// column layout of an older design is dropped.
QString locationListDesign();

}  // namespace bv
