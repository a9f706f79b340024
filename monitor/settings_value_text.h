#pragma once
// How the settings dialog reads the numbers typed into its edit boxes.
#include <cstddef>
#include <cstdint>
#include <string>

// The edit boxes are read with room for this many characters; the rest is not seen.
constexpr std::size_t kSettingsEditTextLength = 19;

// As the C library's decimal conversion: leading blanks, an optional sign, then the leading
// digits; a text without a number is 0, a number beyond the 32-bit range the nearest end of it.
std::int32_t ToCInteger(const std::wstring& text);

// A typed value is taken unless it is 0 (no number) or the lowest 32-bit value (a number too
// far below the range).
constexpr bool IsAcceptedSettingValue(std::int32_t value)
{
    return value != 0 && value != INT32_MIN;
}

// The value as the settings file stores numbers: plain decimal.
std::wstring DecimalText(std::int64_t value);

// The Barefoot multiplier as the dialog shows it: a whole percentage, the nearest one.
std::int32_t MultiplierPercent(double multiplier);
