#include "util/day_number.h"

#include "util/double_precision.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

const date kEpochDate(2008, 1, 1);

// One day inside the calendar's ends, so that neither the carry of the time of day nor a
// negative fraction can step past them.
double FirstDayNumber()
{
    static const double first = static_cast<double>((date(1400, 1, 2) - kEpochDate).days());
    return first;
}

double EndDayNumber()
{
    static const double end = static_cast<double>((date(9999, 12, 31) - kEpochDate).days());
    return end;
}

}  // namespace

ptime DayNumberEpoch()
{
    return ptime(kEpochDate);
}

double DayNumber(const ptime& time)
{
    if (time.is_special()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Whole days and the time of day from the ticks since the epoch: the same numbers as the
    // date's difference and time_of_day, without two calendar conversions per point.
    static const ptime epoch(kEpochDate);
    constexpr std::int64_t ticksPerDay = 86400 * boost::posix_time::time_duration::ticks_per_second();
    const std::int64_t ticks = (time - epoch).ticks();
    std::int64_t days = ticks / ticksPerDay;
    std::int64_t rest = ticks - days * ticksPerDay;
    if (rest < 0) {
        days -= 1;
        rest += ticksPerDay;
    }
    // The whole seconds of the day in 32 bits: 32-bit code divides 64-bit numbers by a call each,
    // and a read-back of years of rows does this once a row.
    const auto second = static_cast<std::int32_t>(rest / boost::posix_time::time_duration::ticks_per_second());
    const std::int32_t hour = second / 3600;
    const std::int32_t minute = second / 60 % 60;
    // Each step rounded, so that both builds give the same number to the last bit.
    const double hours = InDoublePrecision(static_cast<double>(days) + InDoublePrecision(hour / 24.0));
    const double minutes = InDoublePrecision(hours + InDoublePrecision(minute / 1440.0));
    return InDoublePrecision(minutes + InDoublePrecision((second % 60) / 86400.0));
}

ptime DateTimeOfDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber) || dayNumber < FirstDayNumber() || dayNumber >= EndDayNumber()) {
        return ptime(boost::posix_time::not_a_date_time);
    }
    const double days = std::trunc(dayNumber);
    const double h = InDoublePrecision((dayNumber - days) * 24);
    const double hours = std::trunc(h);
    const double m = InDoublePrecision((h - hours) * 60);
    const double minutes = std::trunc(m);
    const double seconds = std::floor(InDoublePrecision(InDoublePrecision((m - minutes) * 60) + 0.5));
    return DayNumberEpoch() + boost::gregorian::days(static_cast<long>(days)) +
           boost::posix_time::hours(static_cast<long>(hours)) +
           boost::posix_time::minutes(static_cast<long>(minutes)) +
           boost::posix_time::seconds(static_cast<long>(seconds));
}
