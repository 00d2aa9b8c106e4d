#include "shell/StatusTexts.h"

#include "data/DayDate.h"

namespace bv {
namespace {
// Seven names of nine characters each, Sunday first; the day number modulo 7
// picks one.
constexpr char kDayNames[] = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
}  // namespace

QString statusDayAndDate(int day) {
  if (day <= 0) return {};
  const QString name = QString::fromLatin1(kDayNames + (day % 7) * 9, 9).trimmed();
  return name + QStringLiteral(", ") + formatDate(day, QStringLiteral("@D4"));
}

QString statusTime(int time) {
  return formatTime(time, QStringLiteral("@T3"));
}

}  // namespace bv
