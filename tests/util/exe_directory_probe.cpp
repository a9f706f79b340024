// Prints what GetExeDirectory says, as UTF-8 without a line end.
#include "util/exe_directory.h"

#include <windows.h>

#include <string>

// The exit code is 0 only when the whole text was written; a short write counts as a failure.
int wmain()
{
    const std::wstring directory = GetExeDirectory();
    // This first call only measures. The length is passed explicitly, so the size counts no
    // terminating NUL and none is printed.
    const int size = WideCharToMultiByte(CP_UTF8, 0, directory.data(), static_cast<int>(directory.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, directory.data(), static_cast<int>(directory.size()), &text[0], size, nullptr,
                        nullptr);
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                   written == text.size()
               ? 0
               : 1;
}
