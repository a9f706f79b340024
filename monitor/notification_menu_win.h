#pragma once
// The notification menu: the first popup of menu 111, shown at the cursor when the icon is
// right-clicked. The loaded menu is destroyed with the object.
#include "monitor/notification_menu_state.h"

#include <windows.h>

class NotificationMenu {
public:
    NotificationMenu() = default;
    ~NotificationMenu() { Destroy(); }
    NotificationMenu(const NotificationMenu&) = delete;
    NotificationMenu& operator=(const NotificationMenu&) = delete;

    // Loads the menu resource; false when it cannot be loaded.
    bool Load(HINSTANCE instance, int menuResource);
    void Apply(const NotificationMenuState& state);
    void Destroy();

    bool IsChecked(UINT command) const;
    void SetChecked(UINT command, bool checked);

    // Brings owner forward, runs the menu at the cursor (its choice arrives as WM_COMMAND) and
    // posts WM_NULL afterwards so that the menu closes properly.
    void ShowAtCursor(HWND owner) const;

private:
    HMENU menu_ = nullptr;   // the loaded menu bar
    HMENU popup_ = nullptr;  // its first popup
};
