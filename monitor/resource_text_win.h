#pragma once
// Texts of the program's string table.
#include <windows.h>

#include <string>

// String id of instance, at most 100 characters (the buffer the program reserves for them).
std::wstring LoadResourceText(HINSTANCE instance, UINT id);
