// Which addresses an import passes over, and the sentence that counts them.
#include "transfer/PassedOver.h"

#include <QStringList>

#include "data/RecordFields.h"
#include "data/Text.h"

namespace bv {
namespace {

constexpr int kLocationWidth = fieldWidth<LocationRecord>("Location");

QString counted(int n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

// The scheme is tested before the length, in any letter case, so an overlong "javascript:" address
// counts as a script and not as too long.
PassOver passOverReason(const QString& location) {
  const QString clipped = clip(location);
  if (clipped.startsWith(QLatin1String("place:"), Qt::CaseInsensitive))
    return PassOver::FirefoxQuery;
  if (clipped.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
    return PassOver::Script;
  // The plain size test comes first and spares most addresses the cut; an address is too long only
  // when cutting it to the field really shortens it.
  if (clipped.size() > kLocationWidth &&
      cutToWidth(clipped, kLocationWidth).size() < clipped.size())
    return PassOver::TooLong;
  return PassOver::None;
}

void PassedOver::count(PassOver reason) {
  switch (reason) {
    case PassOver::TooLong:
      ++tooLong;
      break;
    case PassOver::FirefoxQuery:
      ++firefoxQueries;
      break;
    case PassOver::Script:
      ++scripts;
      break;
    case PassOver::None:
      break;
  }
}

// Reasons with a count of zero are left out. One address too long and two scripts give " 3 passed
// over: 1 address longer than 255 characters, 2 scripts (javascript:).".
QString PassedOver::text() const {
  if (total() == 0) return {};
  QStringList why;
  if (tooLong > 0)
    why << counted(tooLong, "address", "addresses") +
               QStringLiteral(" longer than %1 characters").arg(kLocationWidth);
  if (firefoxQueries > 0) why << counted(firefoxQueries, "Firefox query", "Firefox queries");
  if (scripts > 0) why << counted(scripts, "script (javascript:)", "scripts (javascript:)");
  return QStringLiteral(" %1 passed over: %2.").arg(total()).arg(why.join(QStringLiteral(", ")));
}

}  // namespace bv
