#include "util/exe_directory.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>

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

std::wstring GetExeDirectory()
{
    std::wstring path = ModuleFileName();
    if (path.empty()) {
        return path;
    }
    PathRemoveFileSpecW(&path[0]);
    path.resize(std::wcslen(path.c_str()));
    return path;
}
