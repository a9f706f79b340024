#include "monitor/page_controls.h"

#include "monitor/dialog_item_number_win.h"

#include <windows.h>

namespace {

HWND ToWindow(PageWindow page)
{
    return static_cast<HWND>(page);
}

}  // namespace

void ShowPageWindow(PageWindow page)
{
    ShowWindow(ToWindow(page), SW_SHOWNORMAL);
}

void HidePageWindow(PageWindow page)
{
    ShowWindow(ToWindow(page), SW_HIDE);
}

void SetPageItemText(PageWindow page, int control, const std::wstring& text)
{
    SetDlgItemTextW(ToWindow(page), control, text.c_str());
}

void SetPageItemNumber(PageWindow page, int control, std::uint64_t value)
{
    SetDlgItemNumber(ToWindow(page), control, value);
}
