#include "locations/SchemeKeyword.h"

namespace bv {

QString SchemeKeyword(const QString& location) {
  const qsizetype scheme = location.indexOf(QLatin1String("://"));
  if (scheme >= 0) return location.left(scheme).left(10);
  if (location.contains(QLatin1String("mailto:"))) return QStringLiteral("mailto:");
  return QStringLiteral("?");
}

}  // namespace bv
