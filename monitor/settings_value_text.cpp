#include "monitor/settings_value_text.h"

#include <cmath>
#include <cstdint>

namespace {

bool IsCBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

}  // namespace

std::int32_t ToCInteger(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    // Counted in 64 bits and held at just past the 32-bit range, so any run of digits fits.
    constexpr std::int64_t kBeyond = std::int64_t{INT32_MAX} + 2;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        // Held at 2147483649, the next step makes at most 21474836499, far within 64 bits. The
        // held value still lies outside the range on both sides, so the checks below return the
        // proper end.
        if (magnitude > kBeyond) {
            magnitude = kBeyond;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

std::wstring DecimalText(std::int64_t value)
{
    return std::to_wstring(value);
}

// Rounded, not cut: 115 % is the multiplier 1.15, which times 100 is a hair below 115, and
// cutting would show (and on OK save) 114.
std::int32_t MultiplierPercent(double multiplier)
{
    const double percent = std::round(multiplier * 100.0);
    if (!(percent >= INT32_MIN)) {
        return INT32_MIN;
    }
    if (percent > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(percent);
}
