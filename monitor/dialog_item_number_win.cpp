#include "monitor/dialog_item_number_win.h"

#include "monitor/number_grouping.h"

namespace {

std::wstring UserLocaleText(LCTYPE item)
{
    wchar_t buffer[16] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, ARRAYSIZE(buffer)) == 0) {
        return {};
    }
    return buffer;
}

}  // namespace

// GetNumberFormatW without a format would add the locale's decimals ("12,345,678.00"), so the
// user's own grouping and separators go into a format with none. Only whole numbers come here,
// so the negative order never applies.
std::wstring FormatUserNumber(std::uint64_t value)
{
    const std::wstring digits = std::to_wstring(value);
    std::wstring decimalSeparator = UserLocaleText(LOCALE_SDECIMAL);
    std::wstring groupSeparator = UserLocaleText(LOCALE_STHOUSAND);
    NUMBERFMTW format = {};
    format.NumDigits = 0;
    format.LeadingZero = 1;  // without it Wine formats 0 as an empty text
    format.Grouping = NumberFormatGrouping(UserLocaleText(LOCALE_SGROUPING));
    format.lpDecimalSep = decimalSeparator.data();
    format.lpThousandSep = groupSeparator.data();
    format.NegativeOrder = 1;
    wchar_t buffer[64] = {};
    if (GetNumberFormatW(LOCALE_USER_DEFAULT, 0, digits.c_str(), &format, buffer,
                         ARRAYSIZE(buffer)) == 0) {
        return digits;
    }
    return buffer;
}

BOOL SetDlgItemNumber(HWND dialog, int control, std::uint64_t value)
{
    return SetDlgItemTextW(dialog, control, FormatUserNumber(value).c_str());
}
