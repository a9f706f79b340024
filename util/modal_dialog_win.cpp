/*
 * Starts the dialog with this object as its creation parameter and passes the initialisation and
 * command messages on to the derived class; other messages return FALSE, meaning unhandled.
 */
#include "util/modal_dialog_win.h"

#include "util/localized_resource_win.h"

INT_PTR ModalDialog::Run(HINSTANCE instance, int templateId, HWND owner)
{
    return LocalizedDialogBox(instance, static_cast<UINT>(templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR ModalDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM)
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
