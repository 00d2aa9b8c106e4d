#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace bv {

// A date is a day number: consecutive integers, one per day, day 4 being
// 1 January 1801 and day 72552 19 August 1999; 0 means no date. The day number
// modulo 7 is the weekday, 0 being Sunday.
// A time is hundredths of a second since midnight plus one; 0 means no time.
int dayNumber(const QDate& date);
QDate calendarDate(int day);  // invalid QDate for 0
int today();
int timeNumber(const QTime& time);
QTime clockTime(int time);
int clockNow();

// Display pictures:
//   @d17 the locale's short date      @D4 "August 19, 1999"     @d3 "Aug 19,1999"
//   @T3 / @t3 "5:18PM" (12-hour clock) @N2 a whole number of two digits
QString formatDate(int day, const QString& picture, const QLocale& locale = QLocale());
// Reads a date typed in the given picture; blank text is day 0; nullopt-like -1 when unreadable.
int parseDate(const QString& text, const QString& picture, const QLocale& locale = QLocale());
QString formatTime(int time, const QString& picture);
// @N2: blank when zero only if blankWhenZero (the list and the form show a zero rating blank).
QString formatNumber(qint64 value, int digits, bool blankWhenZero = false);

}  // namespace bv
