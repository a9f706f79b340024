#pragma once
// The history row's fields read with Boost's own tools alone: the Tokenizer's split and
// Lexical_Cast's date-time. The fast paths of status/csv_row.h must give exactly these results;
// kept for the differential test that shows it.
#include "status/csv_row.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <string>
#include <typeinfo>

class TokenizerFieldReader {
public:
    // row must outlive the reader: the tokenizer keeps iterators into it.
    explicit TokenizerFieldReader(const std::string& row)
        : tokens_(row, boost::char_separator<char>(",")), next_(tokens_.begin())
    {
    }
    TokenizerFieldReader(const std::string&&) = delete;

    // The next field, false after the last.
    bool Next(std::string& field)
    {
        if (next_ == tokens_.end()) {
            return false;
        }
        field = *next_;
        ++next_;
        return true;
    }

private:
    using Tokenizer = boost::tokenizer<boost::char_separator<char>>;
    Tokenizer tokens_;
    Tokenizer::iterator next_;
};

// ParseTimeField through Lexical_Cast: the special values refused, and a time past the
// calendar's end (an hour or second carried past 9999-Dec-31) refused by its year.
inline boost::posix_time::ptime ParseTimeFieldByLexicalCast(const std::string& field)
{
    const auto time = boost::lexical_cast<boost::posix_time::ptime>(field);
    if (time.is_special()) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(boost::posix_time::ptime));
    }
    (void)time.date().year();
    return time;
}
