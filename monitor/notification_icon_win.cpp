#include "monitor/notification_icon_win.h"

#include "util/system_function_win.h"

#include <shellapi.h>

static_assert(NOTIFYICONDATAW_V2_SIZE == 936, "the Windows 2000/XP layout of the notification icon data");

namespace {

NOTIFYICONDATAW IconData(HWND window)
{
    NOTIFYICONDATAW data;
    ZeroMemory(&data, sizeof data);
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = window;
    data.uID = NotificationIcon::kIconId;
    return data;
}

// Windows 7 and later filter per window, Vista for the whole process, XP not at all.
using ChangeWindowMessageFilterExFunction = BOOL WINAPI(HWND, UINT, DWORD, void*);
using ChangeWindowMessageFilterFunction = BOOL WINAPI(UINT, DWORD);
constexpr DWORD kMessageFilterAllow = 1;  // MSGFLT_ALLOW, and MSGFLT_ADD of Vista

void AllowFromLowerIntegrity(HWND window, UINT message)
{
    if (auto* perWindow = SystemFunction<ChangeWindowMessageFilterExFunction>(L"user32.dll",
                                                                              "ChangeWindowMessageFilterEx")) {
        perWindow(window, message, kMessageFilterAllow, nullptr);
    } else if (auto* perProcess = SystemFunction<ChangeWindowMessageFilterFunction>(L"user32.dll",
                                                                                   "ChangeWindowMessageFilter")) {
        perProcess(message, kMessageFilterAllow);
    }
}

}  // namespace

bool NotificationIcon::Add(HINSTANCE instance, HWND window, int iconResource, const wchar_t* tip)
{
    instance_ = instance;
    addedTo_ = window;
    iconResource_ = iconResource;
    tip_ = tip;
    return AddAgain();
}

// A shell that still holds the icon (the message came without a restart) refuses the addition;
// the icon is then brought up to date instead.
bool NotificationIcon::AddAgain()
{
    if (addedTo_ == nullptr) {
        return false;
    }
    NOTIFYICONDATAW data = IconData(addedTo_);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(iconResource_));
    lstrcpynW(data.szTip, tip_.c_str(), ARRAYSIZE(data.szTip));
    const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE || Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    // The shell keeps its own copy of the icon.
    if (data.hIcon != nullptr) {
        DestroyIcon(data.hIcon);
    }
    if (added) {
        window_ = addedTo_;
    }
    return added;
}

bool NotificationIcon::Update(int iconResource, const std::wstring& tip)
{
    iconResource_ = iconResource;
    tip_ = tip;
    if (window_ == nullptr) {
        return false;
    }
    NOTIFYICONDATAW data = IconData(window_);
    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(iconResource_));
    lstrcpynW(data.szTip, tip_.c_str(), ARRAYSIZE(data.szTip));
    const bool shown = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    if (data.hIcon != nullptr) {
        DestroyIcon(data.hIcon);
    }
    return shown;
}

void NotificationIcon::Remove()
{
    if (window_ == nullptr) {
        return;
    }
    NOTIFYICONDATAW data = IconData(window_);
    Shell_NotifyIconW(NIM_DELETE, &data);
    window_ = nullptr;
    addedTo_ = nullptr;  // a shell restart after the end must not bring it back
}

UINT NotificationIcon::ShellRestartMessage(HWND window)
{
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    if (message != 0) {
        AllowFromLowerIntegrity(window, message);
    }
    return message;
}
