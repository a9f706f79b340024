#pragma once
// The time axis of the history, the estimation and the graph: a local date-time as fractional
// days since 2008-01-01 00:00:00.
#include <boost/date_time/posix_time/posix_time_types.hpp>

// 2008-01-01 00:00:00, day number 0.
boost::posix_time::ptime DayNumberEpoch();

// Whole days since the epoch, plus hours / 24, minutes / 1440 and seconds / 86400 (fractions of a
// second are ignored). NaN for a time that is not a date-time.
double DayNumber(const boost::posix_time::ptime& time);

// The date-time of a day number: whole days, hours and minutes each truncated toward zero, the
// seconds rounded (60 seconds carry into the minute). not_a_date_time when the day number is not
// finite or the date would leave the calendar's range (1400-01-02 to 9999-12-30).
boost::posix_time::ptime DateTimeOfDayNumber(double dayNumber);
