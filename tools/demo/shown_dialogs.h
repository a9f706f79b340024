#pragma once
// The dialogs and message boxes that the screen shows, of whichever program: what a person
// finds after starting a program by hand (tools/run.sh's demo and the README test).
#include <windows.h>

#include <string>
#include <vector>

struct ShownDialog {
    HWND window;
    std::wstring caption;
    std::wstring text;  // a message box's text; empty for another dialog
    bool isMessageBox;
};

// The visible top-level dialogs (class #32770), topmost first.
std::vector<ShownDialog> ShownDialogs();

struct AnsweredDialogs {
    std::wstring report;       // a line per question answered and per dialog or box shown in the end
    bool dialogShown = false;  // a dialog other than a message box shows in the end
};

// Waits for the screen's dialogs the way a person at it answers them: a question whether to go on
// (Yes and No) is answered with No, the registry warning's "go on without hiding this from now
// on", until a dialog other than a message box shows (an error box, which ends with its OK, is
// not answered) or timeout_ms has passed.
AnsweredDialogs AnswerDialogs(DWORD timeout_ms);
