#include "locations/SchemeKeyword.h"

#include "data/RecordFields.h"

namespace bv {

QString schemeKeyword(const QString& location) {
  const qsizetype scheme = location.indexOf(QLatin1String("://"));
  if (scheme >= 0) return location.left(scheme).left(fieldWidth<LocationRecord>("Keyword"));
  if (location.contains(QLatin1String("mailto:"))) return QStringLiteral("mailto:");
  return QStringLiteral("?");
}

}  // namespace bv
