#pragma once
// The one dialog procedure of both programs' dialogs, modal and modeless: it finds the dialog
// object of a window and stops every exception before it reaches the system, since nothing may
// unwind through Win32.
#include <windows.h>

#include <string>

// The controls of a dialog window, by control number, for dialogs however they are held.
bool IsItemChecked(HWND dialog, int control);
void SetItemChecked(HWND dialog, int control, bool checked);
void SetItemText(HWND dialog, int control, const std::wstring& text);

class Dialog {
public:
    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog() = default;

    // The dialog's window while it exists; nullptr before and after.
    HWND Window() const { return window_; }

    // A check box's or radio button's check mark, and a control's text.
    bool IsChecked(int control) const { return IsItemChecked(window_, control); }
    void SetChecked(int control, bool checked) const { SetItemChecked(window_, control, checked); }
    void SetItemText(int control, const std::wstring& text) const { ::SetItemText(window_, control, text); }

protected:
    // Every message the dialog gets; the procedure's result (TRUE: handled).
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The handling of WM_INITDIALOG threw: the dialog was never set up and must go.
    virtual void CloseUnfinished() = 0;

    // The procedure to hand to the system, with this as the creation parameter.
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_ = nullptr;
};
