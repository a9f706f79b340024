/*
 * Shows a modal about box kept above other windows. RunAboutDialog blocks in Run until OnCommand
 * ends the dialog with the id of the button pressed.
 */
#include "monitor/about_dialog_win.h"

#include "util/modal_dialog_win.h"
#include "resources/resource.h"

namespace {

class AboutDialog : public ModalDialog {
protected:
    INT_PTR OnInit() override
    {
        // The zero position and size are ignored because of the two flags.
        SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;
    }

    bool OnCommand(int control, int) override
    {
        if (control == IDOK || control == IDCANCEL) {
            End(control);
            return true;
        }
        return false;
    }
};

}  // namespace

void RunAboutDialog(HINSTANCE instance, HWND owner)
{
    AboutDialog dialog;
    dialog.Run(instance, IDD_ABOUT, owner);
}
