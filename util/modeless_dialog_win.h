#pragma once
// A modeless dialog made once from a dialog template in the process's language and kept, hidden
// or shown, until it is destroyed (or its object goes).
#include "util/dialog_win.h"

class ModelessDialog : public Dialog {
public:
    // Destroys the window, which no longer reaches the object (its derived part is gone).
    ~ModelessDialog() override;

    // CreateDialogParamW of the template; the window, or nullptr (with a trace line) on failure.
    HWND Create(HINSTANCE instance, int templateId, HWND owner);
    // DestroyWindow, when the window exists.
    void Destroy();

private:
    void CloseUnfinished() override { Destroy(); }
};
