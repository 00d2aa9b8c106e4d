// brenvolt-cli list: the locations in one of their key orders, all or those a query selects.
#include "cli/CliSession.h"
#include "cli/RecordLines.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "query/Query.h"

namespace bv {

int listLocations(CliSession& s) {
  QString order = s.option(QStringLiteral("order"), QStringLiteral("Description"));
  if (!order.startsWith(QLatin1String("K_"), Qt::CaseInsensitive))
    order = QStringLiteral("K_") + order;
  bool known = false;
  for (const auto& k : LocationRecord::table().keys)
    known = known || k.name.compare(order, Qt::CaseInsensitive) == 0;
  if (!known)
    return s.usageError(QStringLiteral("unknown order %1").arg(s.option(QStringLiteral("order"))));
  // --query: the filter language of the browser, or "@NAME" for a saved query; a bad
  // expression or an unknown name is named on standard error.
  const CompiledQuery query = s.queryOption();
  if (!query.ok()) return s.refuse(query.error->message);
  if (!s.holdsData()) return s.noData(QStringLiteral("list"));
  if (!s.hasFile(LocationRecord::table())) return 0;
  LocationsFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  // --category: only the locations filed under it (in any letter case), chosen by the engine.
  Filter filter;
  if (s.hasOption(QStringLiteral("category")))
    filter = Filter::equalsCaseBlind(LocationRecord::table(), QStringLiteral("Category"),
                                     s.option(QStringLiteral("category")));
  KeyRange range{order, 0, filter && query.filter};
  // A query looks at every record anyway: reading the table through finds the few it keeps
  // without fetching each record by its place in the key.
  range.sortTable = !range.filter.isEmpty() || f.wholeTableSort();
  return writeLocations(s, f, range);
}

int writeLocations(CliSession& s, LocationsFile& f, const KeyRange& range) {
  // The passwords only when asked for: a listing is easily pasted somewhere.
  const QStringList hidden = s.flag(QStringLiteral("show-passwords"))
                                 ? QStringList()
                                 : QStringList{QStringLiteral("Password")};
  // Each record is written as it is read, so a listing of any length takes the same memory; a
  // read that fails part way ends the listing with the read error and status 1.
  RecordLines lines(
      s.out(), LocationRecord::table(), s.json(),
      {QStringLiteral("Description"), QStringLiteral("Location"), QStringLiteral("Category"),
       QStringLiteral("Rating"), QStringLiteral("Keyword")},
      hidden);
  f.scanFields(range, nullptr, lines.fields(), [&lines](const FieldRow& row) {
    lines.add(row);
    return true;
  });
  lines.flush();
  return f.readFailed() ? 1 : 0;
}

}  // namespace bv
