// The day number as it was computed before it came from the ticks: from the date's difference
// and the time of day. A function of its own, compiled as the library is, so that 32-bit x87
// code rounds it as it rounded the library's.
#include "tests/util/day_number_by_date.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

double DayNumberByDate(const boost::posix_time::ptime& time)
{
    const boost::posix_time::time_duration of_day = time.time_of_day();
    return static_cast<double>((time.date() - boost::gregorian::date(2008, 1, 1)).days()) + of_day.hours() / 24.0 +
           of_day.minutes() / 1440.0 + of_day.seconds() / 86400.0;
}
