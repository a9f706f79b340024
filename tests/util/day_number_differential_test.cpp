// The day number from the ticks since the epoch against the same number from the date's
// difference and the time of day, over the whole calendar: equal to the last bit.
#include "tests/util/day_number_by_date.h"
#include "util/day_number.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using boost::posix_time::ptime;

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
        const std::int64_t at = i % 4 == 0 ? ticks : ticks / perSecond * perSecond;
        times.push_back(first + boost::posix_time::time_duration(0, 0, 0, at));
    }
    for (const ptime& time : times) {
        // Each stored as a double first: 32-bit x87 code may hold a result with more precision
        // until then.
        const volatile double byTicks = DayNumber(time);
        const volatile double byDate = DayNumberByDate(time);
        ASSERT_EQ(static_cast<double>(byTicks), static_cast<double>(byDate)) << time;
    }
}

}  // namespace
