#pragma once
// Reading one history log row: fields split at ",", empty fields dropped (two commas in a row
// count as one), blanks kept inside a field. Years of history are read back at every start, so
// the common cases take fast paths that give exactly what Boost's Tokenizer and Lexical_Cast give
// (status/csv_row_reference.h holds those originals; a differential test compares the two).
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

class CSVFieldReader {
public:
    // row must outlive the reader: the fields are views into it.
    explicit CSVFieldReader(std::string_view row) : rest_(row) {}
    CSVFieldReader(const std::string&&) = delete;

    // The next field, a view into the row; false after the last.
    bool Next(std::string_view& field)
    {
        const std::size_t start = rest_.find_first_not_of(',');
        if (start == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        const std::size_t end = rest_.find(',', start);
        if (end == std::string_view::npos) {
            field = rest_.substr(start);
            rest_ = {};
        } else {
            field = rest_.substr(start, end - start);
            rest_.remove_prefix(end);
        }
        return true;
    }

private:
    std::string_view rest_;
};

// A field made only of ASCII digits whose value fits T; false for every other text (empty,
// signs, blanks, a value past T's maximum, whatever the number of leading zeros).
template <class T>
bool ParseDecimalDigits(std::string_view text, T& value)
{
    static_assert(std::is_same<T, std::uint32_t>::value || std::is_same<T, std::uint64_t>::value,
                  "32 or 64-bit unsigned fields only");
    if (text.empty()) {
        return false;
    }
    T result = 0;
    // Up to digits10 digits cannot pass the maximum; longer texts are checked at every digit.
    const bool mayOverflow = text.size() > static_cast<std::size_t>(std::numeric_limits<T>::digits10);
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        const auto digit = static_cast<T>(c - '0');
        if (mayOverflow && result > (std::numeric_limits<T>::max() - digit) / 10) {
            return false;
        }
        result = static_cast<T>(result * 10 + digit);
    }
    value = result;
    return true;
}

// What Lexical_Cast makes of a field, with a leading minus sign refused: Lexical_Cast would wrap
// "-1" around to the type's maximum. Throws boost::bad_lexical_cast for a bad field.
template <class T>
T ParseUnsignedFieldByLexicalCast(const std::string& field)
{
    static_assert(std::is_unsigned<T>::value, "unsigned fields only");
    if (!field.empty() && field[0] == '-') {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
    }
    return boost::lexical_cast<T>(field);
}

// A complete unsigned decimal of type T; throws boost::bad_lexical_cast otherwise. Plain digits
// are read here; every other text (and a value too large) takes Lexical_Cast's path, so that what
// is accepted or rejected, and how, stays Lexical_Cast's.
template <class T>
T ParseUnsignedField(std::string_view field)
{
    T value = 0;
    if (ParseDecimalDigits(field, value)) {
        return value;
    }
    return ParseUnsignedFieldByLexicalCast<T>(std::string(field));
}

// A date-time in the pattern the rows are written in (2009-Jan-05 13:45:12); throws a standard
// exception for anything else, for the special values and for times outside the calendar.
boost::posix_time::ptime ParseTimeField(std::string_view field);

// The row form of a time of reading: YYYY-Mon-DD hh:mm:ss.
std::string TimeFieldText(const boost::posix_time::ptime& time);

// The longest row of a time and numbers numbers as written (a fractional second, which no
// reading has, aside): what a row reserves so that writing it allocates once.
constexpr std::size_t LongestRow(std::size_t numbers)
{
    return 20 + numbers * (1 + std::numeric_limits<std::uint64_t>::digits10 + 1);
}

// Writing a row: the time field, then "," and each number in decimal.
void AppendTimeField(std::string& row, const boost::posix_time::ptime& time);
void AppendNumberField(std::string& row, std::uint64_t value);
