/*
 * Connects a dialog object to its window through one static procedure. Run passes the object as
 * the creation parameter, WM_INITDIALOG stores it in the window, and later messages fetch it from
 * there and go through Dispatch to the virtual handlers.
 */
#include "optimizer/modal_dialog_win.h"

#include "util/debug_log.h"
#include "util/localized_resource_win.h"

#include <exception>

INT_PTR CModalDialog::Run(HINSTANCE instance, int templateId, HWND owner)
{
    return LocalizedDialogBox(instance, static_cast<UINT>(templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CModalDialog::Dispatch(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInit();
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

// An exception that escapes a handler ends here with a trace line; one during the
// initialisation closes the dialog, since it was never set up.
INT_PTR CALLBACK CModalDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Must come before the lookup below, so that this same message already reaches OnInit,
        // where Window and End need window_.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CModalDialog*>(lParam)->window_ = window;
    }
    auto* dialog = reinterpret_cast<CModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG, when no object is
    // stored yet.
    if (dialog == nullptr) {
        return FALSE;
    }
    try {
        return dialog->Dispatch(message, wParam);
    } catch (const std::exception& e) {
        DebugLog() << "Dialog message " << message << " failed: " << e.what() << std::endl;
    } catch (...) {
        DebugLog() << "Dialog message " << message << " failed" << std::endl;
    }
    if (message == WM_INITDIALOG) {
        EndDialog(window, 0);
    }
    return FALSE;
}
