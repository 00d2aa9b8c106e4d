/*
 * Describes the list's columns in one table and derives from it what a cell shows, what value lies
 * under it and what an export receives. A column number is both an index into the table and a
 * LocationColumnIndex value, so the two must keep the same order. Export texts build on the shown
 * texts and replace only the validation column, which has no text on screen.
 */
#include "locations/LocationColumns.h"

#include <QStringList>

#include "data/DayDate.h"
#include "data/Text.h"

namespace bv {

const std::vector<LocationColumn>& locationColumns() {
  // Built on the first call and shared from then on. A column added or moved here needs the same
  // change in the enum and in the switches below, or cells would show another column's field.
  static const std::vector<LocationColumn> columns{
      {QString(), 10, QStringLiteral("Validated")},
      {QStringLiteral("Description"), 107, QStringLiteral("Description")},
      {QStringLiteral("Location"), 89, QStringLiteral("Location")},
      {QStringLiteral("Category"), 60, QStringLiteral("Category")},
      {QStringLiteral("Rating"), 25, QStringLiteral("Rating")},
      {QStringLiteral("Keyword"), 46, QStringLiteral("Keyword")},
      {QStringLiteral("Last Visit"), 47, QStringLiteral("LastVisit")},
      {QStringLiteral("Last Validated"), 51, QStringLiteral("LastValidated")},
      {QStringLiteral("Comments"), 100, QStringLiteral("Comments")},
      {QStringLiteral("User Name"), 100, QStringLiteral("UserName")},
      {QStringLiteral("Password"), 80, QStringLiteral("Password")},
      {QStringLiteral("Custom 1"), 100, QStringLiteral("Custom1")},
      {QStringLiteral("Custom 2"), 100, QStringLiteral("Custom2")},
      {QStringLiteral("Custom 3"), 100, QStringLiteral("Custom3")},
  };
  return columns;
}

int columnOfField(const QString& field) {
  const auto& columns = locationColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  // An unknown field name gives -1, which must be checked before it is used as an index.
  return -1;
}

namespace {
// A one-line view of a text for a list cell.
QString oneLine(const QString& text) {
  QString line = text;
  // Each character is replaced by one blank, so the length stays the same and a "\r\n" pair leaves
  // two blanks.
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return line;
}
}  // namespace

QString locationColumnText(const LocationRecord& r, int column, const QLocale& locale) {
  switch (column) {
    case kValidatedColumn:
      return {};
    case kDescriptionColumn:
      // Flattened before the cut, so the 100 characters are counted on the text as the cell shows
      // it.
      return cutToWidth(oneLine(r.Description), 100);
    case kLocationColumn:
      return r.Location;
    case kCategoryColumn:
      return r.Category;
    case kRatingColumn:
      return formatNumber(r.Rating, 2, true);
    case kKeywordColumn:
      return r.Keyword;
    case kLastVisitColumn:
      return formatDate(r.LastVisit, QStringLiteral("@d17"), locale);
    case kLastValidatedColumn:
      return formatDate(r.LastValidated, QStringLiteral("@d17"), locale);
    case kCommentsColumn:
      return cutToWidth(oneLine(r.Comments), 255);
    case kUserNameColumn:
      return r.UserName;
    case kPasswordColumn:
      // The mask keeps the password's length: "abcd" shows as "****". An export goes through this
      // text too and gets the mask.
      return QString(r.Password.size(), QLatin1Char('*'));
    case kCustom1Column:
      return r.Custom1;
    case kCustom2Column:
      return r.Custom2;
    case kCustom3Column:
      return r.Custom3;
    default:
      return {};
  }
}

QVariant locationColumnValue(const LocationRecord& r, int column) {
  switch (column) {
    case kValidatedColumn:
      return r.Validated;
    case kRatingColumn:
      return r.Rating;
    case kLastVisitColumn:
      return r.LastVisit;
    case kLastValidatedColumn:
      return r.LastValidated;
    case kDescriptionColumn:
      return r.Description;
    case kCommentsColumn:
      return r.Comments;
    case kPasswordColumn:
      // This is the unmasked password, unlike the text of the same column; code that displays a
      // cell should take locationColumnText.
      return r.Password;
    default:
      // The remaining columns show their field unchanged, so text and value are the same; a column
      // number out of range gives an empty text.
      return locationColumnText(r, column);
  }
}

QString validationText(int validated) {
  if (validated == 1) return QStringLiteral("Passed");
  if (validated == 2) return QStringLiteral("Failed");
  return QStringLiteral("Unknown");
}

QString locationColumnExportText(const LocationRecord& r, int column) {
  // An untested location exports as an empty field, although validationText would call it
  // "Unknown"; 1 gives "Passed" and 2 gives "Failed".
  if (column == kValidatedColumn) return r.Validated == 0 ? QString() : validationText(r.Validated);
  return locationColumnText(r, column);
}

QString locationColumnExportHeading(int column) {
  if (column == kValidatedColumn) return QStringLiteral("Validated");
  // at() throws for a column outside the table; a negative number becomes a huge index in the cast
  // and throws as well.
  return locationColumns().at(static_cast<size_t>(column)).heading;
}

QString locationListDesign() {
  QStringList parts;
  for (const auto& c : locationColumns())
    parts << QStringLiteral("%1:%2:%3").arg(c.heading).arg(c.width).arg(c.field);
  // The result begins "1|:10:Validated;Description:107:Description;", so a changed heading, width,
  // field or order each gives a different text.
  return QStringLiteral("1|") + parts.join(QLatin1Char(';'));
}

}  // namespace bv
