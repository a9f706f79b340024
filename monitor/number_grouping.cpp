#include "monitor/number_grouping.h"

// LOCALE_SGROUPING ends in ";0" when its last group repeats; NUMBERFMT says the same by leaving
// the trailing zero off, and says "no repetition" by an extra zero.
std::uint32_t NumberFormatGrouping(const std::wstring& localeGrouping)
{
    std::wstring digits;
    for (const wchar_t c : localeGrouping) {
        if (c >= L'0' && c <= L'9') {
            digits.push_back(c);
        }
    }
    if (digits.empty()) {
        return 0;
    }
    if (digits.size() > 1 && digits.back() == L'0') {
        digits.pop_back();
    } else {
        digits.push_back(L'0');
    }
    std::uint32_t grouping = 0;
    for (const wchar_t c : digits) {
        if (grouping > (UINT32_MAX - 9) / 10) {
            break;  // no locale groups like that; stop before it wraps
        }
        grouping = grouping * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    return grouping;
}
