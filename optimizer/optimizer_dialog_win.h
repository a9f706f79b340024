#pragma once
// Dialog 126 with the current engine and the program that opens it.
#include <windows.h>

#include <string>

// The module whose resources hold dialog 126 and the tooltip texts (the program's own).
HINSTANCE OptimizerInstance();

// Runs dialog 126 modally on the current engine (which the caller has just made new).
void RunOptimizerDialog(HWND owner);

// What both programs do to open the optimiser: the registry warning unless ShowWarningDialog of
// GeneralSetting in settingsFile is 0 (Yes writes 0 there), then a new current engine and dialog
// 126, both owned by owner.
void OpenOptimizer(HWND owner, const std::wstring& settingsFile, const wchar_t* warningText);
