#pragma once
// The monitor's icon in the notification area: added under identifier 0 of the main window,
// where the alerts' balloons find it, added again when the shell restarts, and removed at the
// end.
#include <windows.h>

#include <string>

class NotificationIcon {
public:
    // The identifier the alerts' balloons modify.
    static constexpr UINT kIconId = 0;
    // The message the icon sends to its window, with the mouse message in lParam.
    static constexpr UINT kCallbackMessage = WM_USER;

    NotificationIcon() = default;
    ~NotificationIcon() { Remove(); }
    NotificationIcon(const NotificationIcon&) = delete;
    NotificationIcon& operator=(const NotificationIcon&) = delete;

    // Adds the icon (resource icon of instance) with the tip; false when the shell refused it.
    bool Add(HINSTANCE instance, HWND window, int iconResource, const wchar_t* tip);
    // The icon and tip shown from now on (also after a shell restart); false when the shell
    // refused them or the icon is not there.
    bool Update(int iconResource, const std::wstring& tip);
    // Characters the tip holds, its terminating NUL included.
    static constexpr std::size_t kTipCapacity = 128;

    // Removes the icon if it was added; later calls do nothing.
    void Remove();

    // The message a restarted shell broadcasts ("TaskbarCreated"), let through to window even
    // from the shell's lower integrity level; 0 when the system has none.
    static UINT ShellRestartMessage(HWND window);
    // Adds the icon of the last Add again, under the same window and identifier, so the balloons
    // still find it; false when there is none to add or the shell refused it.
    bool AddAgain();

private:
    HWND window_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HWND addedTo_ = nullptr;
    int iconResource_ = 0;
    std::wstring tip_;
};
