#include "util/exe_directory.h"

#include <windows.h>
#include <shlwapi.h>

std::wstring GetExeDirectory()
{
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) {
        return std::wstring();
    }
    PathRemoveFileSpecW(path);
    return path;
}
