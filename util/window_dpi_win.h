#pragma once
// The dots per inch a window is drawn at: its monitor's where the system knows DPIs per window
// (Windows 10), else the system's.
#include <windows.h>

int WindowDpi(HWND window);

// The DPI the programs' pixel sizes are given for.
constexpr int kPixelsPerInchAt100 = 96;

// Sent to child windows after the parent has moved to a monitor of another DPI (Windows 10).
constexpr UINT kDpiChangedAfterParent = 0x02E3;  // WM_DPICHANGED_AFTERPARENT
constexpr UINT kDpiChanged = 0x02E0;             // WM_DPICHANGED
