// The file system as the TEMP check asks it: environment expansion, attributes, a probe file,
// folder creation.
#include "optimizer/temp_folder_check.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

namespace {

class WinFolderAccess : public IFolderAccess {
public:
    std::wstring Expand(const std::wstring& text) override
    {
        // A call without a buffer returns the size needed in characters, the closing null
        // included. On failure here or below the text comes back unexpanded.
        const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        if (needed == 0) {
            return text;
        }
        std::vector<wchar_t> buffer(needed);
        if (ExpandEnvironmentStringsW(text.c_str(), buffer.data(), needed) == 0) {
            return text;
        }
        // Copies up to the first null, so the terminator counted in needed does not become part of
        // the string.
        return buffer.data();
    }

    bool Exists(const std::wstring& path) override { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    bool IsFolder(const std::wstring& path) override
    {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    // A read-only attribute on a folder says nothing of its files (Windows ignores it there):
    // only making a file tells.
    bool CanWriteIn(const std::wstring& folder) override
    {
        std::wstring probe = folder;
        if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/') {
            probe += L'\\';
        }
        // The process id keeps two running copies from using the same probe name.
        probe += L"QXOptimizer_probe_" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
        // CREATE_NEW fails on a file that is already there, so the probe never overwrites one.
        const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        // Closing the only handle also deletes the probe, because of FILE_FLAG_DELETE_ON_CLOSE.
        CloseHandle(file);
        return true;
    }

    bool Create(const std::wstring& path) override
    {
        const int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
        // The two "exists" codes do not tell a folder from a file of that name, so IsFolder has
        // the last word even after success.
        return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS || result == ERROR_FILE_EXISTS ? IsFolder(path)
                                                                                                         : false;
    }
};

}  // namespace

IFolderAccess& PlatformFolderAccess()
{
    static WinFolderAccess access;
    return access;
}
