#pragma once
// The monitor's icon in the notification area: added under identifier 0 of the main window,
// where the alerts' balloons find it, and removed at the end.
#include <windows.h>

class CNotificationIcon {
public:
    // The identifier the alerts' balloons modify.
    static constexpr UINT kIconId = 0;
    // The message the icon sends to its window, with the mouse message in lParam.
    static constexpr UINT kCallbackMessage = WM_USER;

    CNotificationIcon() = default;
    ~CNotificationIcon() { Remove(); }
    CNotificationIcon(const CNotificationIcon&) = delete;
    CNotificationIcon& operator=(const CNotificationIcon&) = delete;

    // Adds the icon (resource icon of instance) with the tip; false when the shell refused it.
    bool Add(HINSTANCE instance, HWND window, int iconResource, const wchar_t* tip);
    // Removes the icon if it was added; later calls do nothing.
    void Remove();

private:
    HWND window_ = nullptr;
};
