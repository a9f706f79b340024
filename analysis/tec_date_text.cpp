#include "analysis/tec_date_text.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <iomanip>
#include <sstream>

std::string TecDayText(const boost::posix_time::ptime& time)
{
    if (time.is_special()) {
        return "unavailable";
    }
    const boost::gregorian::date::ymd_type day = time.date().year_month_day();
    std::ostringstream text;
    text << std::setfill('0') << std::setw(4) << day.year << '/' << std::setw(2) << day.month.as_number() << '/'
         << std::setw(2) << day.day.as_number();
    return text.str();
}

std::string TecDateText(const EstimationResult& result)
{
    if (result.reached) {
        return kTecReachedText;
    }
    if (result.tecDate.is_special() || !result.IsAvailable()) {
        return "unavailable";
    }
    return TecDayText(result.tecDate);
}

std::string TecMonthText(const boost::posix_time::ptime& time)
{
    if (time.is_special()) {
        return "unavailable";
    }
    const boost::gregorian::date::ymd_type day = time.date().year_month_day();
    std::ostringstream text;
    text << std::setfill('0') << std::setw(4) << day.year << '/' << std::setw(2) << day.month.as_number();
    return text.str();
}
