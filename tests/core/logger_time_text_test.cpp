// The fast date-time text against Boost's own, over generated texts in and around the written
// form and over malformed ones: the same texts accepted with the same results, the same texts
// rejected with the same exception.
#include "util/date_time_text.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <typeinfo>

namespace {

using boost::posix_time::ptime;

// The first twelve entries are the month names of the written form; the other eight are near
// misses in case, length or kind. Generated starts from an index of 0 to 11 and, one time in ten,
// adds 0 to 8, so 11 + 8 = 19 is the last index it can reach. Adding or removing names means
// changing those bounds too.
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                   "Sep", "Oct", "Nov", "Dec", "jan", "JAN", "Jun ", "Ja",
                                   "Janu", "Foo", "   ", "01"};
// Holds the characters of the written form and some foreign to it, among them a control character
// and a byte above ASCII. Its size counts the closing NUL, which Mutated has to leave out.
const char kNoise[] = "0123456789-: .+,\t\nJanFebzZ\x01\xff";

// "ok " and the result as Boost prints it, or the type of what was thrown.
template <class Parse>
std::string Outcome(Parse parse, const std::string& text)
{
    try {
        const ptime time = parse(text);
        std::ostringstream out;
        out << "ok " << time << " special=" << time.is_special();
        if (!time.is_special()) {
            // Ticks since 1400-Jan-01 expose any difference the printed text might round away.
            // Special values have no such distance, so they are compared by their text and flag
            // alone.
            out << " ticks=" << (time - ptime(boost::gregorian::date(1400, 1, 1))).ticks();
        }
        return out.str();
    } catch (const std::exception& error) {
        // The caught reference is polymorphic, so typeid gives the type that was really thrown.
        // The message is left out: only the type has to agree.
        return std::string("threw ") + typeid(error).name();
    }
}

// A failed ASSERT_EQ leaves only this helper, so the calling loop goes on with its next text. The
// counter follows Boost's answer and lets the caller check that enough texts were accepted.
void ExpectSameParse(const std::string& text, int& accepted)
{
    const std::string boost = Outcome([](const std::string& t) { return boost::lexical_cast<ptime>(t); }, text);
    const std::string fast = Outcome(ParseDateTimeText, text);
    ASSERT_EQ(fast, boost) << "text: \"" << text << "\"";
    accepted += boost.compare(0, 3, "ok ") == 0 ? 1 : 0;
}

std::string Generated(std::mt19937& random)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    char text[64];
    // Each range runs a little past its legal end: years on both sides of 1400 to 9999, day 0 and
    // days up to 33, hours up to 26, minutes and seconds up to 62. The order in which the
    // arguments are evaluated is unspecified in C++, so one seed may give different texts with
    // different compilers.
    std::snprintf(text, sizeof text, "%04d-%s-%02d %02d:%02d:%02d", pick(1390, 10010),
                  kMonthNames[pick(0, 11) + (pick(0, 9) == 0 ? pick(0, 8) : 0)], pick(0, 33), pick(0, 26),
                  pick(0, 62), pick(0, 62));
    return text;
}

std::string Mutated(std::string text, std::mt19937& random)
{
    auto pick = [&](std::size_t high) { return std::uniform_int_distribution<std::size_t>(0, high)(random); };
    // One to three edits, each working on the result of the one before, so the text can become
    // empty on the way.
    for (std::size_t n = 1 + pick(2); n > 0; --n) {
        // The range includes its upper end, and subtracting 2 makes that the last real character
        // instead of the NUL.
        const char noise = kNoise[pick(sizeof kNoise - 2)];
        // The position may equal the size, which insert and resize accept as the end. Erasing and
        // overwriting need an existing character, hence their clamp to size - 1 and their test for
        // an empty text.
        const std::size_t at = pick(text.size());
        switch (pick(4)) {
        case 0:
            if (!text.empty()) text.erase(std::min(at, text.size() - 1), 1);
            break;
        case 1:
            text.insert(at, 1, noise);
            break;
        case 2:
            if (!text.empty()) text[std::min(at, text.size() - 1)] = noise;
            break;
        case 3:
            text.resize(at);
            break;
        default:
            // A fraction added to an unedited text gives a form with fractional seconds, which
            // single noise characters would seldom produce.
            text += pick(1) ? ".5" : ".000123";
            break;
        }
    }
    return text;
}

TEST(LoggerTimeText, ParsesExactlyAsLexicalCast)
{
    std::mt19937 random(20090105);
    int accepted = 0;
    // Fixed cases for the borders: first and last supported date, leap day in a leap and a common
    // year, fields just past their range, short fields, outer blanks, special values and
    // incomplete texts.
    for (const char* text :
         {"2009-Jan-05 13:45:12", "1400-Jan-01 00:00:00", "9999-Dec-31 23:59:59", "2008-Feb-29 12:00:00",
          "2009-Feb-29 12:00:00", "1399-Dec-31 23:59:59", "2009-Jan-05 24:00:00", "2009-Jan-05 13:60:12",
          "2009-Jan-05 13:45:60", "2009-Jan-5 1:2:3", "2009-Jan-05 13:45:12.250", " 2009-Jan-05 13:45:12",
          "2009-Jan-05 13:45:12 ", "2009-01-05 13:45:12", "not-a-date-time", "+infinity", "-infinity",
          "", "2009-Jan-05", "2009-Jan-05 13:45", "+2009-Jan-05 13:45:12", "2009-jan-05 13:45:12"}) {
        ExpectSameParse(text, accepted);
    }
    // The explicit length keeps the NUL in the string: 19 visible characters plus the NUL give the
    // 20 of a full text, so a check of length alone cannot reject it.
    ExpectSameParse(std::string("2009-Jan-05 13:45:1\0", 20), accepted);
    for (int i = 0; i < 8000; ++i) {
        const std::string text = Generated(random);
        ExpectSameParse(text, accepted);
        ExpectSameParse(Mutated(text, random), accepted);
    }
    // Two parsers that merely reject everything would agree too. The 8000 rounds compare 16000
    // texts, and more than 3000 accepted ones show that results are being compared, not just
    // exceptions.
    EXPECT_GT(accepted, 3000) << "the generator reaches the fast path";
}

// Every day of years around the calendar's rules (centuries, the 400-year rule, the ends) and the
// first and last day of every month of every year: the same time as Boost's date gives.
TEST(LoggerTimeText, ReadsEveryDateAsBoostsCalendar)
{
    using boost::gregorian::date;
    // Months count from 1 and the name table from 0. The time 23:59:58 has three different fields,
    // so swapped ones would be noticed.
    auto expectDay = [](int year, int month, int day) {
        char text[32];
        static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::snprintf(text, sizeof text, "%04d-%s-%02d 23:59:58", year, kNames[month - 1], day);
        ptime time;
        ASSERT_TRUE(ParseWrittenDateTime(text, time)) << text;
        const ptime expected(date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                  static_cast<unsigned short>(day)),
                             boost::posix_time::time_duration(23, 59, 58));
        ASSERT_EQ(time, expected) << text;
    };
    for (const int year : {1400, 1401, 1500, 1600, 1700, 1900, 1999, 2000, 2004, 2008, 2009, 2100, 2400, 9996, 9999}) {
        // The second condition ends the loop before 9999-Dec-31, because one more day would leave
        // Boost's date range. The month-end loop below covers that day.
        for (date day(static_cast<unsigned short>(year), 1, 1); day.year() == year && day < date(9999, 12, 31);
             day += boost::gregorian::days(1)) {
            expectDay(year, day.month(), day.day());
        }
    }
    // Two days in each of 12 months over 8600 years make 206,400 comparisons.
    for (int year = 1400; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            expectDay(year, month, 1);
            expectDay(year, month, boost::gregorian::gregorian_calendar::end_of_month_day(
                                       static_cast<unsigned short>(year), static_cast<unsigned short>(month)));
        }
    }
    ptime time;
    // 2100 is divisible by 100 but not by 400 and has no leap day; 2000 is divisible by 400 and
    // has one.
    EXPECT_FALSE(ParseWrittenDateTime("2100-Feb-29 00:00:00", time));
    EXPECT_TRUE(ParseWrittenDateTime("2000-Feb-29 00:00:00", time));
}

TEST(LoggerTimeText, WritesExactlyAsTheStream)
{
    std::mt19937 random(5);
    std::vector<ptime> times{ptime(boost::posix_time::not_a_date_time), ptime(boost::posix_time::pos_infin),
                             ptime(boost::posix_time::neg_infin),
                             boost::posix_time::time_from_string("1400-01-01 00:00:00"),
                             boost::posix_time::time_from_string("9999-12-31 23:59:59.999999"),
                             boost::posix_time::time_from_string("2009-01-05 13:45:12.5")};
    // The index relies on the order of the list above: entry 3 is the start of 1400.
    const ptime first = times[3];
    for (int i = 0; i < 20000; ++i) {
        const auto seconds = std::uniform_int_distribution<long long>(0, 270000000000ll)(random);
        // Both arguments fit a 32-bit long: the remainder stays below 2,000,000,000, and the
        // quotient is at most 135, which gives 135 * 8760 = 1,182,600 hours.
        ptime time = first + boost::posix_time::seconds(static_cast<long>(seconds % 2000000000)) +
                     boost::posix_time::hours(static_cast<long>(seconds / 2000000000) * 24 * 365);
        // The other generated times are whole seconds. Every tenth one gets i microseconds, so i =
        // 10 adds .000010 and tests the leading zeros of the fraction, while i = 0 adds nothing.
        if (i % 10 == 0) {
            time += boost::posix_time::microseconds(i % 1000000);
        }
        times.push_back(time);
    }
    for (const ptime& time : times) {
        std::ostringstream stream;
        stream << time;
        ASSERT_EQ(DateTimeText(time), stream.str());
    }
}

}  // namespace
