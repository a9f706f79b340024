// Stands in for schtasks.exe beside the monitor under test: the monitor starts "schtasks.exe"
// without a path, and the system finds this copy in the program's folder before its own.
// Every call appends its command line, and the arguments as the C runtime parses them, to
// schtasks_calls.txt next to it (UTF-8), and ends with the exit code written in
// schtasks_exit_code.txt (0 without it).
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::wstring Folder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

void Append(const std::wstring& file, const std::wstring& text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    const HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(handle);
}

int ExitCode(const std::wstring& file)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    char text[16] = {};
    DWORD read = 0;
    ReadFile(handle, text, sizeof text - 1, &read, nullptr);
    CloseHandle(handle);
    return atoi(text);
}

}  // namespace

int wmain()
{
    const std::wstring folder = Folder();
    std::wstring record = L"line " + std::wstring(GetCommandLineW()) + L"\n";
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count && arguments != nullptr; ++i) {
        record += L"arg " + std::wstring(arguments[i]) + L"\n";
    }
    LocalFree(arguments);
    Append(folder + L"\\schtasks_calls.txt", record + L"end\n");
    return ExitCode(folder + L"\\schtasks_exit_code.txt");
}
