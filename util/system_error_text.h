#pragma once
#include <string>

// The system's message for a Win32 error code in the user's default language, on one line;
// empty when the system has none (and always in the native build, which has no such table).
std::wstring GetSystemErrorText(unsigned long code);
