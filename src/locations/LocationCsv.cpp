/*
 * Turns an order's snapshot into comma-separated text: the headings first, then the records, read
 * a page at a time through the order, joined by csvLine and written as UTF-8 with CR LF. The order
 * needs its ids beforehand, from takeSnapshot or adoptIds; without them only the heading line is
 * written.
 */
#include "locations/LocationCsv.h"

#include <QSaveFile>

#include "data/WholeFile.h"
#include "locations/LocationColumns.h"
#include "locations/LocationOrder.h"

namespace bv {

QString csvLine(const QStringList& fields) {
  QStringList out;
  out.reserve(fields.size());
  for (const QString& f : fields) {
    if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) ||
        f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'))) {
      QString q = f;
      // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
      // too: a"b becomes "a""b".
      q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      out << QLatin1Char('"') + q + QLatin1Char('"');
    } else {
      out << f;
    }
  }
  return out.join(QLatin1Char(','));
}

bool writeLocationsCsv(LocationOrder& order, const std::vector<int>& columns, const QString& path,
                       QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  auto write = [&file](const QStringList& fields) {
    file.write((csvLine(fields) + QStringLiteral("\r\n")).toUtf8());
  };
  QStringList headings;
  for (int c : columns) headings << locationColumnExportHeading(c);
  write(headings);
  const auto& ids = order.ids();
  // readRecords takes at most kPageSize (64) ids a call, so 150 ids are read as 64, 64 and 22.
  for (size_t first = 0; first < ids.size(); first += LocationOrder::kPageSize) {
    const int count =
        static_cast<int>(std::min<size_t>(LocationOrder::kPageSize, ids.size() - first));
    for (const LocationRecord& r : order.readRecords(ids.data() + first, count)) {
      QStringList fields;
      for (int c : columns) fields << locationColumnExportText(r, c);
      write(fields);
    }
  }
  return commitWholeFile(file, error);
}

}  // namespace bv
