#include "status/csv_row.h"

#include "util/date_time_text.h"

#include <boost/date_time/posix_time/posix_time.hpp>


// Lexical_Cast carries an hour past 23 or a second past 59 into the next day; at the end of the
// calendar that gives a time no later text output can print, so the date is checked here once.
// The written form is never special and always inside the calendar.
boost::posix_time::ptime ParseTimeField(std::string_view field)
{
    boost::posix_time::ptime time;
    if (ParseWrittenDateTime(field, time)) {
        return time;
    }
    time = ParseDateTimeText(field);
    if (time.is_special()) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(boost::posix_time::ptime));
    }
    (void)time.date().year();  // throws std::out_of_range past 9999-Dec-31
    return time;
}

bool CSVFieldReader::NextTime(boost::posix_time::ptime& time)
{
    // A row's first field in the written form ends at a known place: no search for its comma.
    constexpr auto kWrittenLength = static_cast<std::ptrdiff_t>(kWrittenDateTimeLength);
    const std::ptrdiff_t left = end_ - next_;
    if (first_ && left >= kWrittenLength && (left == kWrittenLength || next_[kWrittenLength] == ',') &&
        ParseWrittenDateTime(std::string_view(next_, kWrittenLength), time)) {
        next_ += kWrittenLength;
        first_ = false;
        return true;
    }
    std::string_view field;
    if (!Next(field)) {
        return false;
    }
    if (!ParseWrittenDateTime(field, time)) {
        written_ = false;
        time = ParseTimeField(field);
    }
    return true;
}

std::string TimeFieldText(const boost::posix_time::ptime& time)
{
    return DateTimeText(time);
}

void AppendTimeField(std::string& row, const boost::posix_time::ptime& time)
{
    AppendDateTimeText(row, time);
}
