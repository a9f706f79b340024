#pragma once
// What a user's clicks send, sent or posted from the test process, and the texts a user reads.
#include <windows.h>

#include <string>
#include <vector>

// The message box's text is the Static with this id.
constexpr int kMessageBoxTextId = 0xFFFF;

struct ButtonInfo {
    int id;
    std::wstring text;
};

struct MessageBoxContents {
    std::wstring caption;
    std::wstring text;                // the Static kMessageBoxTextId
    std::vector<ButtonInfo> buttons;  // the visible ones, in window order
    bool system_modal;                // MB_SYSTEMMODAL makes the box topmost
};

// WM_GETTEXT, with a timeout so that a hung program cannot hang the test.
std::wstring ReadText(HWND window);
std::wstring ReadDialogItemText(HWND dialog, int id);
// Entry index of the combo box id of dialog; empty when there is none.
std::wstring ReadComboEntry(HWND dialog, int id, int index);

MessageBoxContents ReadMessageBox(HWND box);

// A click on the dialog's button, sent: returns once the program has handled it. Closes a box
// fastest. False when the button is missing or the program did not answer in time.
bool PressButton(HWND dialog, int id);

// The same click, posted: for a press that opens a modal box (sending would wait for that box).
bool PostButtonPress(HWND dialog, int id);

// A menu or button command, as WM_COMMAND with the id in the low word.
bool PostCommand(HWND window, int id);

// The notification icon's callback (WM_USER) with the mouse message (WM_LBUTTONDOWN, ...).
bool PostNotifyIconCallback(HWND owner, UINT mouse_message);
