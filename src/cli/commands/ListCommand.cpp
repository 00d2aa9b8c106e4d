// brenvolt-cli list: the locations in one of their key orders.
#include "cli/CliSession.h"
#include "cli/commands/Commands.h"
#include "data/FileManager.h"
#include "data/Text.h"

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
  LocationsFile f(s.storage(), s.messages());
  if (f.open() != kOpened) return 1;
  const bool oneCategory = s.hasOption(QStringLiteral("category"));
  const QString category = s.option(QStringLiteral("category"));
  const auto records = f.readAll(KeyRange{order});
  return s.print<LocationRecord>(
      f.readFailed(), records,
      {QStringLiteral("Description"), QStringLiteral("Location"), QStringLiteral("Category"),
       QStringLiteral("Rating"), QStringLiteral("Keyword")},
      [&](const LocationRecord& r) {
        return !oneCategory || equalsCaseBlind(r.Category, category);
      });
}

}  // namespace bv
