/*
 * Takes single lines and tokens of a drive description apart, keeping no state between calls.
 * StripComment and TrimBlanks prepare a line, SplitBlanks or SplitKeyValue cuts it up, and the
 * Parse functions turn a piece into a value. Numbers of every kind end in ParseDigits. The Parse
 * functions write their result only on success, except ParseHexBytes, which appends as it goes.
 */
#include "drive/simulation/description_syntax.h"

#include "util/text_scan.h"

#include <limits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ParseDigits(const std::string& digits, unsigned base, std::uint64_t maximum, std::uint64_t& value)
{
    if (digits.empty()) {
        return false;
    }
    std::uint64_t result = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            return false;
        }
        // Tested before the multiplication, so the result can neither pass maximum nor wrap. With
        // maximum 255 and base 10, result 25 takes digit 5, since (255 - 5) / 10 is 25, but not
        // digit 6, which gives 24. The first test keeps the unsigned subtraction from wrapping.
        if (static_cast<unsigned>(digit) > maximum || result > (maximum - static_cast<unsigned>(digit)) / base) {
            return false;
        }
        result = result * base + static_cast<unsigned>(digit);
    }
    value = result;
    return true;
}

// Zero is refused because ReadSpan::Contains takes a last of 0 as an open end and matches nothing
// with a step of 0.
bool ParseSpanNumber(const std::string& text, std::uint32_t& value)
{
    std::uint64_t number = 0;
    if (text.empty() || !IsDigit(text[0]) ||
        !ParseNumber(text, std::numeric_limits<std::uint32_t>::max(), number) || number == 0) {
        return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

}  // namespace

std::string StripComment(const std::string& line)
{
    // A '#' inside a word stays, so AB#1 is kept whole while AB #1 is cut before the '#'. A quote
    // that is not closed protects the rest of the line.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string TrimBlanks(const std::string& text)
{
    return TrimIf(text, IsBlank);
}

std::vector<std::string> SplitBlanks(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        // After trailing blanks begin is at the end of the text, and no empty token is added.
        if (i > begin) {
            tokens.push_back(text.substr(begin, i - begin));
        }
    }
    return tokens;
}

bool SplitKeyValue(const std::string& line, std::string& key, std::string& value)
{
    // The first '=' splits, so the value may contain more of them: a = b = c gives key a and value
    // b = c. An empty value is accepted.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    key = TrimBlanks(line.substr(0, equals));
    value = TrimBlanks(line.substr(equals + 1));
    return !key.empty();
}

bool ParseNumber(const std::string& token, std::uint64_t maximum, std::uint64_t& value)
{
    // A bare 0x is too short for this branch and fails as a decimal number on its x.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        return ParseDigits(token.substr(2), 16, maximum, value);
    }
    return ParseDigits(token, 10, maximum, value);
}

bool ParseHexBytes(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    // The first digit of a pair, or -1 between pairs. A text that ends with a digit still held
    // here has an odd count and is refused.
    int high = -1;
    for (const char c : text) {
        if (IsBlank(c)) {
            if (high >= 0) {
                return false;  // a byte split by a blank
            }
            continue;
        }
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return false;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

bool ParseSwitch(const std::string& token, bool& value)
{
    if (token == "on") {
        value = true;
        return true;
    }
    if (token == "off") {
        value = false;
        return true;
    }
    return false;
}

bool ParseText(const std::string& value, std::string& text)
{
    std::string result = value;
    if (!result.empty() && result.front() == '"') {
        // In a lone quote the first and the last character are the same one, hence the size test.
        if (result.size() < 2 || result.back() != '"') {
            return false;
        }
        result = result.substr(1, result.size() - 2);
    }
    for (const char c : result) {
        // Bytes from 0x80 up fail either way: as negative values where char is signed, as values
        // above 0x7E where it is not.
        if (c < 0x20 || c > 0x7E || c == '"') {
            return false;
        }
    }
    text = result;
    return true;
}

bool ParseReadSpan(const std::string& token, ReadSpan& span)
{
    ReadSpan result;
    std::string range = token;
    const std::size_t slash = token.find('/');
    if (slash != std::string::npos) {
        range = token.substr(0, slash);
        if (!ParseSpanNumber(token.substr(slash + 1), result.step)) {
            return false;
        }
    }
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) {
        if (!ParseSpanNumber(range, result.first)) {
            return false;
        }
        // A single read K is stored as the span K-K.
        result.last = result.first;
    } else {
        if (!ParseSpanNumber(range.substr(0, dash), result.first)) {
            return false;
        }
        const std::string last = range.substr(dash + 1);
        // Nothing after the dash leaves last at its default. In 10-20/5 the slash has already
        // given step 5, and the dash gives first 10 and last 20; 20-10 is refused.
        if (!last.empty() && (!ParseSpanNumber(last, result.last) || result.last < result.first)) {
            return false;
        }
    }
    span = result;
    return true;
}
