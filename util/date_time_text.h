#pragma once
// The date-time text of the history rows, the clock check and the optimiser log, in the pattern
// YYYY-Mon-DD hh:mm:ss (2009-Jan-05 13:45:12): Boost's own text output of a date-time and its
// parsing back through Lexical_Cast, with a fast path for the exact form the program writes.
// Every other text takes Boost's path, so both accept and reject the same texts with the same
// results (a differential test over generated and malformed texts checks it).
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// boost::lexical_cast<ptime>(text): the same result, or the same exception.
boost::posix_time::ptime ParseDateTimeText(std::string_view text);

// The length of the form the program writes.
constexpr std::size_t kWrittenDateTimeLength = 20;

// The exact form the program writes, every value in its range (years 1400 to 9999): true and the
// time, which is then what ParseDateTimeText gives; false for every other text.
bool ParseWrittenDateTime(std::string_view text, boost::posix_time::ptime& time);

// What writing time to a std::ostream gives.
std::string DateTimeText(const boost::posix_time::ptime& time);
// The same, appended to out.
void AppendDateTimeText(std::string& out, const boost::posix_time::ptime& time);
