#pragma once
// Reading and writing one history log row: fields split at ",", empty fields dropped (two commas
// in a row count as one), blanks kept inside a field. Years of history are read back at every
// start, so the common cases take fast paths that give exactly what Boost's Tokenizer and
// Lexical_Cast give (status/csv_row_reference.h keeps those originals; a differential test
// compares the two).
#include "status/written_numbers.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/lexical_cast.hpp>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Whether value * 10 + digit still fits T.
template <class T>
constexpr bool FitsAnotherDigit(T value, unsigned digit)
{
    constexpr T kTenth = std::numeric_limits<T>::max() / 10;
    constexpr unsigned kLastDigit = static_cast<unsigned>(std::numeric_limits<T>::max() % 10);
    return value < kTenth || (value == kTenth && digit <= kLastDigit);
}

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
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit > 9 || !FitsAnotherDigit(result, digit)) {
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

// The fields of one row in order, as views into it. It also tells whether the row is exactly
// what writing the values read back gives (IsWrittenRow): then the row itself is its written
// form, and reading years of history back need not write every row again for its trace line.
class CSVFieldReader {
public:
    // row must outlive the reader.
    explicit CSVFieldReader(std::string_view row)
        : begin_(row.data()), next_(row.data()), end_(row.data() + row.size())
    {
    }
    CSVFieldReader(const std::string&&) = delete;

    // The next field; false after the last.
    bool Next(std::string_view& field)
    {
        if (!SkipSeparators()) {
            return false;
        }
        const char* const start = next_;
        next_ = FieldEnd();
        field = std::string_view(start, static_cast<std::size_t>(next_ - start));
        return true;
    }

    // The next field as ParseUnsignedField<T> reads it, in one pass over the row; false after the
    // last field. Throws as ParseUnsignedField does.
    template <class T>
    bool NextUnsigned(T& value)
    {
        static_assert(std::is_same<T, std::uint32_t>::value || std::is_same<T, std::uint64_t>::value,
                      "32 or 64-bit unsigned fields only");
        if (!SkipSeparators()) {
            return false;
        }
        // A local cursor: the compiler cannot keep next_ in a register across the reads of the
        // row's characters, which may alias it.
        const char* const start = next_;
        const char* at = start;
        // The first digits10 digits cannot pass the maximum; any after them are checked.
        constexpr std::ptrdiff_t kSafeDigits = std::numeric_limits<T>::digits10;
        T result = 0;
        for (; at != end_ && IsDigit(*at); ++at) {
            const unsigned digit = DigitOf(*at);
            if (at - start >= kSafeDigits && !FitsAnotherDigit(result, digit)) {
                return ParseField(start, value);
            }
            result = static_cast<T>(result * 10 + digit);
        }
        if (at != end_ && *at != ',') {
            return ParseField(start, value);
        }
        if (*start == '0' && at - start > 1) {
            written_ = false;  // leading zeros
        }
        next_ = at;
        value = result;
        return true;
    }

    // The next field as ParseTimeField reads it; false after the last field.
    bool NextTime(boost::posix_time::ptime& time);

    // The rest of the row as count number fields in their written form (status/written_numbers.h),
    // right after fields that were in theirs. The reader moves to the row's end only when true.
    bool NextWrittenNumbers(std::uint64_t* values, std::size_t count)
    {
        if (!written_ || first_ ||
            !ReadWrittenNumbers(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)),
                                static_cast<std::size_t>(next_ - begin_), values, count)) {
            return false;
        }
        next_ = end_;
        return true;
    }

    // The field just read is stored as another number than the row holds.
    void NotAsWritten() { written_ = false; }

    // Whether the fields read so far were in their written form (plain decimals, the date-time's
    // own pattern), one comma apart from the row's start, and the last of them ended the row.
    bool IsWrittenRow() const { return written_ && next_ == end_; }

private:
    bool SkipSeparators()
    {
        const char* at = next_;
        while (at != end_ && *at == ',') {
            ++at;
        }
        const std::ptrdiff_t skipped = at - next_;
        next_ = at;
        if (at == end_) {
            return false;
        }
        if (skipped != (first_ ? 0 : 1)) {
            written_ = false;
        }
        first_ = false;
        return true;
    }

    static bool IsDigit(char c) { return DigitOf(c) <= 9; }
    static unsigned DigitOf(char c) { return static_cast<unsigned char>(c) - static_cast<unsigned>('0'); }

    // The field from start that is not plain digits or too large for T: Lexical_Cast's.
    template <class T>
    bool ParseField(const char* start, T& value)
    {
        next_ = start;
        next_ = FieldEnd();
        written_ = false;
        value = ParseUnsignedFieldByLexicalCast<T>(std::string(start, next_));
        return true;
    }

    const char* FieldEnd() const
    {
        const void* comma = std::memchr(next_, ',', static_cast<std::size_t>(end_ - next_));
        return comma != nullptr ? static_cast<const char*>(comma) : end_;
    }

    const char* begin_;
    const char* next_;
    const char* end_;
    bool first_ = true;
    bool written_ = true;
};

// The widest number field: "," and 20 digits.
constexpr std::size_t kLongestNumberField = 1 + std::numeric_limits<std::uint64_t>::digits10 + 1;

// The longest row of a time and numbers numbers as written (a fractional second, which no
// reading has, aside): what a row reserves so that writing it allocates once.
constexpr std::size_t LongestRow(std::size_t numbers)
{
    return 20 + numbers * kLongestNumberField;
}

// The row form of a time of reading: YYYY-Mon-DD hh:mm:ss.
std::string TimeFieldText(const boost::posix_time::ptime& time);

// Writing a row: the time field, then CSVNumberFields.
void AppendTimeField(std::string& row, const boost::posix_time::ptime& time);

// Up to Count number fields, "," and each number in decimal, gathered in place and added to a
// row at once.
template <std::size_t Count>
class CSVNumberFields {
public:
    void Add(std::uint64_t value)
    {
        *end_++ = ',';
        end_ = std::to_chars(end_, text_ + sizeof text_, value).ptr;
    }

    void AppendTo(std::string& row) const { row.append(text_, static_cast<std::size_t>(end_ - text_)); }

private:
    char text_[Count * kLongestNumberField];
    char* end_ = text_;
};
