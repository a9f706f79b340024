/*
 * Ties a Win32 dialog window to its Dialog object: the creation parameter arrives with
 * WM_INITDIALOG, stays in the window's DWLP_USER slot, and from then on leads messages to
 * HandleMessage.
 */
#include "util/dialog_win.h"

#include "util/debug_log.h"

#include <exception>

bool IsItemChecked(HWND dialog, int control)
{
    // A three-state box in its indeterminate state counts as not checked.
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

void SetItemChecked(HWND dialog, int control, bool checked)
{
    CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetItemText(HWND dialog, int control, const std::wstring& text)
{
    SetDlgItemTextW(dialog, control, text.c_str());
}

// An exception that escapes a handler ends here with a trace line; one during the
// initialisation closes the dialog, since it was never set up.
INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<Dialog*>(lParam)->window_ = window;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, while the slot is still 0;
    // FALSE leaves them to the system.
    if (dialog == nullptr) {
        return FALSE;
    }
    try {
        const INT_PTR result = dialog->HandleMessage(message, wParam, lParam);
        // The window's last message. The object is written to after its handler returns, so
        // HandleMessage must not delete it.
        if (message == WM_NCDESTROY) {
            dialog->window_ = nullptr;
        }
        return result;
    } catch (const std::exception& e) {
        DebugLog() << "Dialog message " << message << " failed: " << e.what() << std::endl;
    } catch (...) {
        DebugLog() << "Dialog message " << message << " failed" << std::endl;
    }
    if (message == WM_INITDIALOG) {
        dialog->CloseUnfinished();
    }
    return FALSE;
}
