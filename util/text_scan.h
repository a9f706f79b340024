#pragma once
// The pieces the hand-written parsers share: hexadecimal digits and trimming blanks.
#include <cstddef>
#include <string>

// 0 to 15 for '0' to '9', 'a' to 'f' and 'A' to 'F'; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// text without the characters isBlank(c) accepts at its start and at its end (each parser has
// its own blanks).
template <class Char, class IsBlank>
std::basic_string<Char> TrimIf(const std::basic_string<Char>& text, IsBlank isBlank)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}
