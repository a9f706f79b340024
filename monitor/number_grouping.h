#pragma once
#include <cstdint>
#include <string>

// The Grouping member of a Win32 NUMBERFMT from a locale's LOCALE_SGROUPING text: "3;0" gives 3
// (groups of three throughout), "3;2;0" gives 32, "3" gives 30 (one group of three, the rest
// ungrouped). Characters other than digits and ';' are ignored; an empty text gives 0.
std::uint32_t NumberFormatGrouping(const std::wstring& localeGrouping);
