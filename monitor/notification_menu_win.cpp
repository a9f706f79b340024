/*
 * Loads the localized menu bar, keeps its first submenu, and queries, changes and tracks items
 * there by command. Load comes first: while popup_ is null, the check, query and show calls do
 * nothing.
 */
#include "monitor/notification_menu_win.h"

#include "resources/resource.h"
#include "util/localized_resource_win.h"

bool NotificationMenu::Load(HINSTANCE instance, int menuResource)
{
    Destroy();
    menu_ = LoadLocalizedMenu(instance, static_cast<UINT>(menuResource));
    popup_ = menu_ != nullptr ? GetSubMenu(menu_, 0) : nullptr;
    return popup_ != nullptr;
}

// Only turns items on: a false flag leaves the item as the menu resource or an earlier call set
// it.
void NotificationMenu::Apply(const NotificationMenuState& state)
{
    if (state.startUpChecked) {
        SetChecked(IDM_STARTUP, true);
    }
    if (state.optimizerEnabled) {
        EnableMenuItem(popup_, IDM_OPTIMIZER, MF_BYCOMMAND | MF_ENABLED);
    }
}

void NotificationMenu::Destroy()
{
    // The submenu belongs to the bar and goes with it, so popup_ needs no destruction of its own.
    if (menu_ != nullptr) {
        DestroyMenu(menu_);
    }
    menu_ = nullptr;
    popup_ = nullptr;
}

bool NotificationMenu::IsChecked(UINT command) const
{
    return popup_ != nullptr && (GetMenuState(popup_, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void NotificationMenu::SetChecked(UINT command, bool checked)
{
    if (popup_ != nullptr) {
        CheckMenuItem(popup_, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void NotificationMenu::ShowAtCursor(HWND owner) const
{
    if (popup_ == nullptr) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // A popup whose owner is not in the foreground would stay open when the user clicks elsewhere.
    SetForegroundWindow(owner);
    SetFocus(owner);
    TrackPopupMenu(popup_, TPM_BOTTOMALIGN, cursor.x, cursor.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}
