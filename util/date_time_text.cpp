/*
 * Converts date-times to and from the 20-character form without streams. Parsing checks the
 * separators first, then turns digits and month name into numbers, checks their ranges and builds
 * the date from a day number. Writing fills a fixed buffer place by place. What the fast path
 * can't take goes to Boost's own conversion, in both directions.
 */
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
constexpr std::size_t kLength = kWrittenDateTimeLength;
// The first year Boost's gregorian calendar accepts. Four digits can't pass 9999, so the upper end
// needs no check.
constexpr int kFirstYear = 1400;

// Fills from the last digit backwards, so short values get leading zeros: 5 in two digits gives
// 05. Digits beyond the width are dropped.
void Put(char* out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// A month's name by the sum of its last two letters modulo 32, which differs for all twelve.
constexpr unsigned LastLettersKey(const char* name)
{
    // For Jan, 97 + 110 = 207 gives key 15; for Apr, 112 + 114 = 226 gives key 2. The mask keeps
    // the key below 32 for any characters, so it is a valid index for MonthKeys.
    return (static_cast<unsigned char>(name[1]) + static_cast<unsigned char>(name[2])) & 31u;
}

struct MonthKeys {
    int month[32];  // 1 to 12, 0 for no name
};

constexpr MonthKeys MakeMonthKeys()
{
    MonthKeys keys{};
    for (int month = 0; month < 12; ++month) {
        keys.month[LastLettersKey(kMonths[month])] = month + 1;
    }
    return keys;
}

constexpr MonthKeys kMonthKeys = MakeMonthKeys();

constexpr int NamedMonths()
{
    int named = 0;
    for (const int month : kMonthKeys.month) {
        named += month != 0 ? 1 : 0;
    }
    return named;
}
static_assert(NamedMonths() == 12, "every month has a key of its own");

// The month whose name the three characters are, 1 to 12; 0 for any other text.
int MonthOf(const char* name)
{
    const int month = kMonthKeys.month[LastLettersKey(name)];
    // An unused key borrows January's name just to keep the index in range. The full comparison is
    // needed because other texts can share a month's key.
    const char* const expected = kMonths[month > 0 ? month - 1 : 0];
    return month > 0 && name[0] == expected[0] && name[1] == expected[1] && name[2] == expected[2] ? month : 0;
}

// The value of count ASCII digits from text, or -1 when any is not a digit.
int Digits(const char* text, int count)
{
    unsigned value = 0;
    bool others = false;
    for (int i = 0; i < count; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so the one comparison with
        // 9 catches both sides.
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        others |= digit > 9;
        value = value * 10 + digit;
    }
    return others ? -1 : static_cast<int>(value);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar's own day number of a valid date (Boost's gregorian day_number): no checks and no
// exceptions left to make.
date::date_int_type DayNumberOf(int year, int month, int day)
{
    // Years are counted from March, so that a leap day falls at the end: January and February
    // become months 10 and 11 of the year before. For 2008-01-01, a is 1, y is 6807 and m is 10,
    // which gives day number 2454467.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return static_cast<date::date_int_type>(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

}  // namespace

bool ParseWrittenDateTime(std::string_view text, ptime& time)
{
    // The length is tested first, since the fixed positions may be read only in a text of full
    // length.
    if (text.size() != kLength || text[4] != '-' || text[8] != '-' || text[11] != ' ' || text[14] != ':' ||
        text[17] != ':') {
        return false;
    }
    const char* const at = text.data();
    const int year = Digits(at, 4);
    const int month = MonthOf(at + 5);
    const int day = Digits(at + 9, 2);
    const int hours = Digits(at + 12, 2);
    const int minutes = Digits(at + 15, 2);
    const int seconds = Digits(at + 18, 2);
    // The day's upper limit comes last: DaysInMonth indexes its table by month, so month 0 must be
    // refused before. A -1 from Digits fails the lower limits.
    if (year < kFirstYear || month == 0 || day < 1 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 ||
        seconds < 0 || seconds > 59 || day > DaysInMonth(year, month)) {
        return false;
    }
    time = ptime(date(DayNumberOf(year, month, day)), time_duration(hours, minutes, seconds));
    return true;
}

ptime ParseDateTimeText(std::string_view text)
{
    ptime time;
    if (ParseWrittenDateTime(text, time)) {
        return time;
    }
    // Throws bad_lexical_cast when Boost can't read the text either.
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
    // Special values have no calendar fields, and fractions of a second don't fit the fixed
    // length.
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
