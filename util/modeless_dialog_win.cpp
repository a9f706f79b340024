/*
 * Creates the dialog window with this object as its creation parameter, and destroys it on request
 * or with the object.
 */
#include "util/modeless_dialog_win.h"

#include "util/debug_log.h"
#include "util/localized_resource_win.h"

HWND ModelessDialog::Create(HINSTANCE instance, int templateId, HWND owner)
{
    const HWND made = CreateLocalizedDialog(instance, static_cast<UINT>(templateId), owner, Procedure,
                                            reinterpret_cast<LPARAM>(this));
    if (made == nullptr) {
        DebugLog() << "Dialog " << templateId << " failed " << GetLastError() << std::endl;
    }
    return made;
}

ModelessDialog::~ModelessDialog()
{
    if (Window() != nullptr) {
        // Must come before DestroyWindow, which sends further messages while it runs; by now the
        // derived part is already destroyed.
        SetWindowLongPtrW(Window(), DWLP_USER, 0);
        DestroyWindow(Window());
    }
}

void ModelessDialog::Destroy()
{
    if (Window() != nullptr) {
        DestroyWindow(Window());  // the procedure forgets the window at WM_NCDESTROY
    }
}
