#pragma once
// A modal dialog run from a dialog template in the process's language.
#include "util/dialog_win.h"

class ModalDialog : public Dialog {
public:
    // DialogBoxParamW of the template; the dialog's result.
    INT_PTR Run(HINSTANCE instance, int templateId, HWND owner);

protected:
    // WM_INITDIALOG: TRUE lets the system set the default focus.
    virtual INT_PTR OnInit() = 0;
    // WM_COMMAND: true when handled.
    virtual bool OnCommand(int control, int notification) = 0;

    void End(INT_PTR result) { EndDialog(Window(), result); }

private:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseUnfinished() override { End(0); }
};
