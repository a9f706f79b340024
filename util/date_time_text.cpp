#include "util/date_time_text.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>

#include <sstream>

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

constexpr char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// YYYY-Mon-DD hh:mm:ss
constexpr std::size_t kLength = 20;
constexpr int kFirstYear = 1400;

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

void Put(char* out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

int MonthOf(std::string_view text, std::size_t at)
{
    for (int month = 0; month < 12; ++month) {
        const char* name = kMonths[month];
        if (text[at] == name[0] && text[at + 1] == name[1] && text[at + 2] == name[2]) {
            return month + 1;
        }
    }
    return 0;
}

}  // namespace

bool ParseWrittenDateTime(std::string_view text, ptime& time)
{
    if (text.size() != kLength || text[4] != '-' || text[8] != '-' || text[11] != ' ' || text[14] != ':' ||
        text[17] != ':') {
        return false;
    }
    int year = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    const int month = MonthOf(text, 5);
    if (month == 0 || !Digits(text, 0, 4, year) || !Digits(text, 9, 2, day) || !Digits(text, 12, 2, hours) ||
        !Digits(text, 15, 2, minutes) || !Digits(text, 18, 2, seconds)) {
        return false;
    }
    if (year < kFirstYear || day < 1 || hours > 23 || minutes > 59 || seconds > 59 ||
        day > boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                      static_cast<unsigned short>(month))) {
        return false;
    }
    time = ptime(date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                      static_cast<unsigned short>(day)),
                 time_duration(hours, minutes, seconds));
    return true;
}

ptime ParseDateTimeText(std::string_view text)
{
    ptime time;
    if (ParseWrittenDateTime(text, time)) {
        return time;
    }
    return boost::lexical_cast<ptime>(std::string(text));
}

std::string DateTimeText(const ptime& time)
{
    std::string text;
    AppendDateTimeText(text, time);
    return text;
}

void AppendDateTimeText(std::string& out, const ptime& time)
{
    if (time.is_special() || time.time_of_day().fractional_seconds() != 0) {
        std::ostringstream text;
        text << time;
        out += text.str();
        return;
    }
    // One calendar conversion: the date's year, month and day each convert again.
    const date::ymd_type day = time.date().year_month_day();
    const time_duration of_day = time.time_of_day();
    char text[kLength] = {};
    Put(text, day.year, 4);
    text[4] = '-';
    for (int i = 0; i < 3; ++i) {
        text[5 + i] = kMonths[day.month - 1][i];
    }
    text[8] = '-';
    Put(text + 9, day.day, 2);
    text[11] = ' ';
    Put(text + 12, static_cast<int>(of_day.hours()), 2);
    text[14] = ':';
    Put(text + 15, static_cast<int>(of_day.minutes()), 2);
    text[17] = ':';
    Put(text + 18, static_cast<int>(of_day.seconds()), 2);
    out.append(text, kLength);
}
