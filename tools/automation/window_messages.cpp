/*
 * Reads texts from another process's windows and clicks their buttons through window messages.
 * ReadText and PressButton go through SendWithTimeout, which gives up on a hung target, while the
 * Post functions only queue a message, so their true result does not mean it was handled.
 * ReadMessageBox builds on ReadText for the caption, the text and each button.
 */
#include "tools/automation/window_messages.h"

#include "tools/automation/program_process.h"

namespace {


bool SendWithTimeout(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR* result)
{
    return SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kDefaultTimeoutMs,
                               result) != 0;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK AddButton(HWND child, LPARAM param)
{
    // Child windows of other classes, such as the text's Static, and hidden buttons are passed
    // over; returning TRUE keeps the enumeration going.
    if (IsWindowVisible(child) && ClassOf(child) == L"Button") {
        reinterpret_cast<std::vector<ButtonInfo>*>(param)->push_back(
            ButtonInfo{GetDlgCtrlID(child), ReadText(child)});
    }
    return TRUE;
}

}  // namespace

std::wstring ReadText(HWND window)
{
    DWORD_PTR length = 0;
    if (window == nullptr || !SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0, &length)) {
        return std::wstring();
    }
    // The extra character is room for the terminator: a length of 5 gives a buffer of 6,
    // WM_GETTEXT reports 5 copied, and the resize drops the null. If the second message fails,
    // copied stays 0 and the text comes back empty.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied);
    text.resize(copied);
    return text;
}

std::wstring ReadDialogItemText(HWND dialog, int id)
{
    return ReadText(GetDlgItem(dialog, id));
}

MessageBoxContents ReadMessageBox(HWND box)
{
    MessageBoxContents contents{ReadText(box), ReadDialogItemText(box, kMessageBoxTextId), {},
                                (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0};
    // EnumChildWindows returns only after the last callback, so the pointer to the local buttons
    // vector stays valid throughout.
    EnumChildWindows(box, AddButton, reinterpret_cast<LPARAM>(&contents.buttons));
    return contents;
}

bool PressButton(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    DWORD_PTR result = 0;
    return button != nullptr && SendWithTimeout(button, BM_CLICK, 0, 0, &result);
}

bool PostButtonPress(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    return button != nullptr && PostMessageW(button, BM_CLICK, 0, 0);
}

bool PostCommand(HWND window, int id)
{
    return PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool PostNotifyIconCallback(HWND owner, UINT mouse_message)
{
    return PostMessageW(owner, WM_USER, 0, mouse_message);
}

std::wstring ReadComboEntry(HWND dialog, int id, int index)
{
    const HWND combo = GetDlgItem(dialog, id);
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_ERR is the combo box's answer to an index outside its list.
    if (length == CB_ERR) {
        return L"";
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}
