/*
 * Answers with the system's local time, or with one fixed value for the whole process.
 */
#include "util/clock.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace {
// The special value marks that no time is fixed.
boost::posix_time::ptime g_fixed(boost::posix_time::not_a_date_time);
}

boost::posix_time::ptime LocalNow()
{
    if (!g_fixed.is_not_a_date_time()) {
        return g_fixed;
    }
    return boost::posix_time::second_clock::local_time();
}

void SetClockForTesting(boost::posix_time::ptime fixed)
{
    g_fixed = fixed;
}
