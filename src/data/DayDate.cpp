/*
 * Turns dates and times into plain integers and back, and formats them by display picture; dates
 * can be parsed as well. An invalid date or time becomes 0, and 0 becomes an invalid one, which
 * prints as empty text. Formatting goes through calendarDate() or clockTime(), and parsing ends in
 * dayNumber().
 */
#include "data/DayDate.h"

#include <QDateTime>

namespace bv {
namespace {
// Day 4 is 1 January 1801, so day 0 would be 28 December 1800.
const qint64 kDayZeroJulian = QDate(1800, 12, 28).toJulianDay();
}  // namespace

int dayNumber(const QDate& date) {
  if (!date.isValid()) return 0;
  return static_cast<int>(date.toJulianDay() - kDayZeroJulian);
}

QDate calendarDate(int day) {
  // Negative numbers, which dayNumber() gives for dates before 28 December 1800, count as no date
  // too.
  if (day <= 0) return {};
  return QDate::fromJulianDay(kDayZeroJulian + day);
}

int today() {
  return dayNumber(QDate::currentDate());
}

int timeNumber(const QTime& time) {
  if (!time.isValid()) return 0;
  // The added one keeps midnight (1) apart from no time (0); 17:18 is 62,280,000 ms and becomes
  // 6228001.
  return time.msecsSinceStartOfDay() / 10 + 1;
}

QTime clockTime(int time) {
  if (time <= 0) return {};
  return QTime::fromMSecsSinceStartOfDay((time - 1) * 10);
}

int clockNow() {
  return timeNumber(QTime::currentTime());
}

QString formatDate(int day, const QString& picture, const QLocale& locale) {
  QDate d = calendarDate(day);
  if (!d.isValid()) return {};
  const QString p = picture.toLower();
  // The C locale keeps the month names English whatever the user's locale.
  if (p == QLatin1String("@d4")) return QLocale::c().toString(d, QStringLiteral("MMMM d, yyyy"));
  if (p == QLatin1String("@d3")) return QLocale::c().toString(d, QStringLiteral("MMM d,yyyy"));
  if (p == QLatin1String("@d1")) return d.toString(QStringLiteral("M/dd/yy"));
  if (p == QLatin1String("@d2")) return d.toString(QStringLiteral("M/dd/yyyy"));
  return locale.toString(d, QLocale::ShortFormat);
}

int parseDate(const QString& text, const QString& picture, const QLocale& locale) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  QDate d;
  const QString p = picture.toLower();
  if (p == QLatin1String("@d4")) {
    d = QLocale::c().toDate(t, QStringLiteral("MMMM d, yyyy"));
  } else if (p == QLatin1String("@d3")) {
    d = QLocale::c().toDate(t, QStringLiteral("MMM d,yyyy"));
  } else {
    // With a two-digit format, 05 is read as 1905 and moved to 2005, while 30 stays 1930.
    d = locale.toDate(t, QLocale::ShortFormat);
    // A two-digit year in the short format reads as 19xx; keep it in this century's window.
    if (d.isValid() && d.year() < 1930 &&
        !locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy")))
      d = d.addYears(100);
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  }
  return d.isValid() ? dayNumber(d) : -1;
}

QString formatTime(int time, const QString& picture) {
  QTime t = clockTime(time);
  if (!t.isValid()) return {};
  Q_UNUSED(picture);  // @T3 and @t3 are both hours and minutes on the 12-hour clock
  // Hours 0 and 12 both give 0 here and show as 12: 0:05 is 12:05AM, 12:05 is 12:05PM.
  int hour = t.hour() % 12;
  if (hour == 0) hour = 12;
  return QStringLiteral("%1:%2%3")
      .arg(hour)
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString formatNumber(qint64 value, int digits, bool blankWhenZero) {
  if (value == 0 && blankWhenZero) return {};
  QString s = QString::number(value);
  // A minus sign takes up a place: with two digits -5 fits, while 100 and -12 both show as ##.
  return s.size() > digits ? QString(digits, QLatin1Char('#')) : s;
}

}  // namespace bv
