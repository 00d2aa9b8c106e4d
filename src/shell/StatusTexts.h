#pragma once
#include <QString>

namespace bv {

// Zone 3 of the frame's status bar: the day's name, ", " and the long date,
// as in "Wednesday, August 18, 1999".
QString statusDayAndDate(int day);
// Zone 4: the time of day on the 12-hour clock, as in "5:18PM".
QString statusTime(int time);

}  // namespace bv
