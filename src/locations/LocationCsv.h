#pragma once
// The locations list written as comma-separated values: a heading line, then
// one line per location in the list's order, the columns as the list shows them.
#include <QString>
#include <QStringList>
#include <vector>

namespace bv {

class LocationOrder;

// One line of fields: a field holding a comma, a quote or a line break is
// quoted, its quotes doubled.
QString csvLine(const QStringList& fields);

// Writes the locations of the order's snapshot with the given columns (of
// LocationColumns) to path, replacing it only when the whole file is written.
// False with the reason in *error when it could not be written.
bool writeLocationsCsv(LocationOrder& order, const std::vector<int>& columns, const QString& path,
                       QString* error);

}  // namespace bv
