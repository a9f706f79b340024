#include "util/exe_directory.h"

#include <windows.h>

namespace {

// The longest path the system handles (UNICODE_STRING counts bytes in 16 bits).
constexpr std::size_t kLongestPath = 32768;

// A path longer than the buffer comes back cut to the buffer's size, so the buffer grows until
// the whole path fits.
std::wstring ModuleFileName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::wstring();
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) {
            return std::wstring();
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

// The folder keeps its backslash only at a drive's root (C:\), as PathRemoveFileSpec does;
// shlwapi would load user32 and gdi32 with it.
std::wstring GetExeDirectory()
{
    std::wstring path = ModuleFileName();
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return std::wstring();
    }
    const bool driveRoot = separator == 2 && path[1] == L':';
    path.resize(driveRoot ? separator + 1 : separator);
    return path;
}
