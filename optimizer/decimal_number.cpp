#include "optimizer/decimal_number.h"

#include "util/text_scan.h"

#include <limits>

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

// Written out by hand: the C library's conversions accept what this must refuse (a trailing
// exponent is silently cut off, and some runtimes take full-width digits).
bool ParseDecimalInt32(const std::wstring& untrimmed, std::int32_t& value)
{
    const std::wstring text = TrimIf(untrimmed, IsBlank);
    std::size_t begin = 0;
    const std::size_t end = text.size();
    bool negative = false;
    if (begin < end && (text[begin] == L'-' || text[begin] == L'+')) {
        negative = text[begin] == L'-';
        ++begin;
    }
    if (begin == end) {
        return false;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return false;
        }
        magnitude = magnitude * 10 + (text[i] - L'0');
        if (magnitude > limit) {
            return false;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}
