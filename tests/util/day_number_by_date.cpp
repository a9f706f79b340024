// The day number as it was computed before it came from the ticks: from the date's difference
// and the time of day, each step rounded to double precision as the library rounds it, so that
// 32-bit x87 code gives the numbers the native build gives.
#include "tests/util/day_number_by_date.h"

#include "util/double_precision.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

double DayNumberByDate(const boost::posix_time::ptime& time)
{
    const boost::posix_time::time_duration of_day = time.time_of_day();
    const auto dp = InDoublePrecision;
    const double days = static_cast<double>((time.date() - boost::gregorian::date(2008, 1, 1)).days());
    const double hours = dp(days + dp(of_day.hours() / 24.0));
    const double minutes = dp(hours + dp(of_day.minutes() / 1440.0));
    return dp(minutes + dp(of_day.seconds() / 86400.0));
}
