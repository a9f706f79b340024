#include "status/csv_row.h"

#include "util/date_time_text.h"

#include <boost/date_time/posix_time/posix_time.hpp>


CSVFieldReader::CSVFieldReader(const std::string& row)
    : tokens_(row, boost::char_separator<char>(",")), next_(tokens_.begin())
{
}

bool CSVFieldReader::Next(std::string& field)
{
    if (next_ == tokens_.end()) {
        return false;
    }
    field = *next_;
    ++next_;
    return true;
}

// Lexical_Cast carries an hour past 23 or a second past 59 into the next day; at the end of the
// calendar that gives a time no later text output can print, so the date is checked here once.
boost::posix_time::ptime ParseTimeField(const std::string& field)
{
    const auto time = ParseDateTimeText(field);
    if (time.is_special()) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(boost::posix_time::ptime));
    }
    (void)time.date().year();  // throws std::out_of_range past 9999-Dec-31
    return time;
}

std::string TimeFieldText(const boost::posix_time::ptime& time)
{
    return DateTimeText(time);
}
