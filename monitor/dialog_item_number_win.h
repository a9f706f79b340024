#pragma once
// Win32 only: numbers on dialog controls, grouped the way the user reads them.
#include <windows.h>

#include <cstdint>
#include <string>

// value in decimal with the grouping and group separator of the user's default locale and no
// decimals, for example 12,345,678. Plain digits if the locale cannot be read.
std::wstring FormatUserNumber(std::uint64_t value);

BOOL SetDlgItemNumber(HWND dialog, int control, std::uint64_t value);
