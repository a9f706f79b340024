#pragma once
#include <boost/date_time/posix_time/posix_time_types.hpp>

// Whole days since 2008-01-01 by the date's difference, plus the time of day's fractions.
double DayNumberByDate(const boost::posix_time::ptime& time);
