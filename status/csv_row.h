#pragma once
// Reading one history log row: fields split at ",", empty fields dropped (two commas in a row
// count as one), blanks kept inside a field.
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <string>
#include <type_traits>
#include <typeinfo>

class CSVFieldReader {
public:
    // row must outlive the reader: the tokenizer keeps iterators into it.
    explicit CSVFieldReader(const std::string& row);
    CSVFieldReader(const std::string&&) = delete;

    // The next field, false after the last.
    bool Next(std::string& field);

private:
    using Tokenizer = boost::tokenizer<boost::char_separator<char>>;
    Tokenizer tokens_;
    Tokenizer::iterator next_;
};

// A complete unsigned decimal of type T; throws boost::bad_lexical_cast otherwise. A leading
// minus sign is refused: Lexical_Cast would wrap "-1" around to the type's maximum.
template <class T>
T ParseUnsignedField(const std::string& field)
{
    static_assert(std::is_unsigned<T>::value, "unsigned fields only");
    if (!field.empty() && field[0] == '-') {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
    }
    return boost::lexical_cast<T>(field);
}

// A date-time in the pattern the rows are written in (2009-Jan-05 13:45:12); throws a standard
// exception for anything else, for the special values and for times outside the calendar.
boost::posix_time::ptime ParseTimeField(const std::string& field);

// The row form of a time of reading: YYYY-Mon-DD hh:mm:ss.
std::string TimeFieldText(const boost::posix_time::ptime& time);
