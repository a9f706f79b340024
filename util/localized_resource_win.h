#pragma once
// The program's resources in the process's language (ui_language.h). Each is looked up by
// language explicitly: which language a plain lookup picks depends on the system (Wine takes the
// thread locale's, Windows Vista and later the thread's interface language). A resource missing
// in English is taken in Japanese.
#include <windows.h>

#include <string>

// String id, cut to capacity - 1 characters as LoadStringW cuts it; empty when missing.
std::wstring LoadLocalizedString(HINSTANCE instance, UINT id, std::size_t capacity);

// LoadMenuW of menu id; nullptr when missing.
HMENU LoadLocalizedMenu(HINSTANCE instance, UINT id);

// DialogBoxParamW and CreateDialogParamW of dialog template id; -1 and nullptr (with the last
// error ERROR_RESOURCE_NAME_NOT_FOUND) when it is missing.
INT_PTR LocalizedDialogBox(HINSTANCE instance, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter);
HWND CreateLocalizedDialog(HINSTANCE instance, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter);
