#pragma once
#include <string>

// The full directory of the running executable, without a trailing backslash.
std::wstring GetExeDirectory();
