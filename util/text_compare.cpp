/*
 * Compares the lengths first, which keeps std::equal from reading past the end of b, then the
 * characters pairwise in upper case.
 */
#include "util/text_compare.h"

#include <algorithm>
#include <cwctype>

bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(static_cast<std::wint_t>(x)) == std::towupper(static_cast<std::wint_t>(y));
           });
}
