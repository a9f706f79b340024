// The drive information window (dialog 113).
#include "monitor/drive_window.h"

#include "resources/resource.h"

namespace {

// The one window of this dialog; null until CreateDriveWindow succeeds.
HWND g_driveWindow = nullptr;

INT_PTR CALLBACK DriveWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // Closing only hides the dialog, so the handle stays valid and ShowDriveWindow can bring
        // it back.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ShowWindow(window, SW_HIDE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

HWND CreateDriveWindow(HINSTANCE instance, HWND owner)
{
    // After a failure the handle is still null, so the next call tries again.
    if (g_driveWindow == nullptr) {
        g_driveWindow = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_DRIVE), owner,
                                           DriveWindowProc, 0);
    }
    return g_driveWindow;
}

void ShowDriveWindow()
{
    if (g_driveWindow == nullptr) {
        return;
    }
    ShowWindow(g_driveWindow, SW_SHOW);
    SetForegroundWindow(g_driveWindow);
}
