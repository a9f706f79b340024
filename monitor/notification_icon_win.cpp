#include "monitor/notification_icon_win.h"

#include <shellapi.h>

static_assert(NOTIFYICONDATAW_V2_SIZE == 936, "the Windows 2000/XP layout of the notification icon data");

namespace {

NOTIFYICONDATAW IconData(HWND window)
{
    NOTIFYICONDATAW data;
    ZeroMemory(&data, sizeof data);
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = window;
    data.uID = CNotificationIcon::kIconId;
    return data;
}

}  // namespace

bool CNotificationIcon::Add(HINSTANCE instance, HWND window, int iconResource, const wchar_t* tip)
{
    NOTIFYICONDATAW data = IconData(window);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
    lstrcpynW(data.szTip, tip, ARRAYSIZE(data.szTip));
    const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    // The shell keeps its own copy of the icon.
    if (data.hIcon != nullptr) {
        DestroyIcon(data.hIcon);
    }
    if (added) {
        window_ = window;
    }
    return added;
}

void CNotificationIcon::Remove()
{
    if (window_ == nullptr) {
        return;
    }
    NOTIFYICONDATAW data = IconData(window_);
    Shell_NotifyIconW(NIM_DELETE, &data);
    window_ = nullptr;
}
