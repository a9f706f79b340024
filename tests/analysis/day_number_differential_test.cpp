// The day number from the ticks since the epoch against the same number from the date's
// difference and the time of day, over the whole calendar: equal to the last bit.
#include "analysis/day_number.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using boost::posix_time::ptime;

double DayNumberByDate(const ptime& time)
{
    const boost::posix_time::time_duration of_day = time.time_of_day();
    return static_cast<double>((time.date() - boost::gregorian::date(2008, 1, 1)).days()) + of_day.hours() / 24.0 +
           of_day.minutes() / 1440.0 + of_day.seconds() / 86400.0;
}

TEST(DayNumberTicks, EqualsTheDateDifference)
{
    const ptime first(boost::gregorian::date(1400, 1, 1));
    const ptime end(boost::gregorian::date(9999, 12, 31), boost::posix_time::time_duration(23, 59, 59, 999999));
    const std::int64_t span = (end - first).ticks();
    std::vector<ptime> times = {first, end, DayNumberEpoch(), DayNumberEpoch() - boost::posix_time::microseconds(1),
                                DayNumberEpoch() + boost::posix_time::microseconds(1),
                                DayNumberEpoch() - boost::posix_time::hours(24)};
    std::mt19937_64 random(2008);
    for (int i = 0; i < 200000; ++i) {
        const auto ticks = std::uniform_int_distribution<std::int64_t>(0, span)(random);
        // Whole seconds most often, as the rows hold them.
        const std::int64_t perSecond = boost::posix_time::time_duration::ticks_per_second();
        times.push_back(first + boost::posix_time::time_duration(0, 0, 0, i % 4 == 0 ? ticks : ticks / perSecond * perSecond));
    }
    for (const ptime& time : times) {
        ASSERT_EQ(DayNumber(time), DayNumberByDate(time)) << time;
    }
}

}  // namespace
