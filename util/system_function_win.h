#pragma once
// Functions of newer Windows versions, looked up at run time so that the programs still start
// on Windows XP, where the import of a missing function would stop them before wWinMain.
#include <windows.h>

// The function of a system DLL the process has loaded already (user32, kernel32, ...), or
// nullptr when this Windows has none.
template <class Function>
Function* SystemFunction(const wchar_t* module, const char* name)
{
    const HMODULE loaded = GetModuleHandleW(module);
    if (loaded == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(loaded, name)));
}
