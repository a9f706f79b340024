/*
 * Checks that LocalNow returns the time set for testing until not_a_date_time releases it.
 */
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

TEST(Clock, FixedTimeHoldsUntilReleased)
{
    const ptime fixed = time_from_string("2009-06-14 21:03:07");
    SetClockForTesting(fixed);
    EXPECT_EQ(LocalNow(), fixed);
    SetClockForTesting(ptime(boost::posix_time::not_a_date_time));
    const ptime now = LocalNow();
    EXPECT_FALSE(now.is_not_a_date_time());
    // The fixed time lies in the past, so a clock still held would be equal, not later.
    EXPECT_GT(now, fixed);
    EXPECT_EQ(now.time_of_day().fractional_seconds(), 0) << "seconds resolution";
}

}  // namespace
