/*
 * Finds options in the process's own command line and turns Unix paths into Windows ones. The two
 * public functions do not call each other; callers feed the result of one to the other. An absent
 * option stays an empty string through both, so it can still be recognised after the conversion.
 */
#include "tools/automation/test_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace {

struct LocalFreeDeleter {
    void operator()(void* p) const { LocalFree(p); }
};

struct ProcessHeapDeleter {
    void operator()(void* p) const { HeapFree(GetProcessHeap(), 0, p); }
};

// A colon in second place or a leading backslash is enough: "C:\a" and "\\server\share" pass,
// "/home/a" does not.
bool IsWindowsPath(const std::wstring& path)
{
    return (path.size() >= 2 && path[1] == L':') || (!path.empty() && path[0] == L'\\');
}

std::string ToUtf8(const std::wstring& text)
{
    // Given -1, the size includes the terminator: "abc" needs 4, the string holds 3, and the
    // second call's terminator lands on the string's own.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Wine's own mapping knows every drive letter; without it (not under Wine) the usual Z: mapping.
std::wstring DosNameFromWine(const std::wstring& unix_path)
{
    using GetDosName = WCHAR*(CDECL*)(const char*);
    const auto get_dos_name = reinterpret_cast<GetDosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (get_dos_name == nullptr) {
        return std::wstring();
    }
    const std::unique_ptr<WCHAR, ProcessHeapDeleter> dos_name(get_dos_name(ToUtf8(unix_path).c_str()));
    return dos_name ? std::wstring(dos_name.get()) : std::wstring();
}

}  // namespace

std::wstring CommandLineOption(const std::wstring& name)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> args(CommandLineToArgvW(GetCommandLineW(), &count));
    const std::wstring prefix = L"--" + name + L"=";
    // Argument 0 is the program. The first match wins, and "--name=" without a value looks the
    // same as an absent option.
    for (int i = 1; args && i < count; ++i) {
        const std::wstring arg = args.get()[i];
        if (arg.compare(0, prefix.size(), prefix) == 0) {
            return arg.substr(prefix.size());
        }
    }
    return std::wstring();
}

std::wstring ToWindowsPath(const std::wstring& path)
{
    if (path.empty() || IsWindowsPath(path)) {
        return path;
    }
    const std::wstring dos_name = DosNameFromWine(path);
    if (!dos_name.empty()) {
        return dos_name;
    }
    // "/home/a" becomes "Z:\home\a".
    std::wstring fallback = L"Z:" + path;
    for (wchar_t& c : fallback) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return fallback;
}
