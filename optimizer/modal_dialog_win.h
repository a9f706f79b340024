#pragma once
// A modal dialog run from a dialog template, with one dialog procedure for every such dialog
// that stops every exception before it reaches the system: nothing may unwind through Win32.
#include <windows.h>

class CModalDialog {
public:
    virtual ~CModalDialog() = default;

    // DialogBoxParamW of the template in the process's language; the dialog's result.
    INT_PTR Run(HINSTANCE instance, int templateId, HWND owner);

protected:
    // WM_INITDIALOG: TRUE lets the system set the default focus.
    virtual INT_PTR OnInit() = 0;
    // WM_COMMAND: true when handled.
    virtual bool OnCommand(int control, int notification) = 0;

    void End(INT_PTR result) { EndDialog(window_, result); }
    HWND Window() const { return window_; }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam);

    HWND window_ = nullptr;
};
