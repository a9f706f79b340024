#pragma once
// Finding a program's top-level windows by class and caption, polling until they appear.
#include "tools/automation/program_process.h"

#include <windows.h>

// The first top-level window of the process with this class and caption (nullptr: any caption),
// hidden windows included. Returns as soon as it exists; nullptr once the process has ended or
// the time is up.
HWND WaitForWindow(const Process& process, const wchar_t* window_class, const wchar_t* caption,
                   DWORD timeout_ms = kDefaultTimeoutMs);

// A visible dialog or message box (class #32770) of the process with this caption (nullptr: any
// caption). A dialog becomes visible once its initialisation is done.
HWND WaitForMessageBox(const Process& process, const wchar_t* caption,
                       DWORD timeout_ms = kDefaultTimeoutMs);

// The same wait, named for dialogs.
inline HWND WaitForVisibleDialog(const Process& process, const wchar_t* caption,
                                 DWORD timeout_ms = kDefaultTimeoutMs)
{
    return WaitForMessageBox(process, caption, timeout_ms);
}
