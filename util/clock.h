#pragma once
// "Now" for the whole program: the local date and time, seconds resolution. Tests fix it so that
// time stamps, clock checks and estimations are reproducible.
#include <boost/date_time/posix_time/posix_time_types.hpp>

boost::posix_time::ptime LocalNow();

// A fixed time from now on; not_a_date_time goes back to the system clock.
void SetClockForTesting(boost::posix_time::ptime fixed);
