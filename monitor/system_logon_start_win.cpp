#include "monitor/system_logon_start.h"

#include "util/debug_log.h"
#include "util/text_convert.h"

#include <windows.h>

#include <vector>

namespace {

class CScopedHandle {
public:
    explicit CScopedHandle(HANDLE handle) : handle_(handle) {}
    ~CScopedHandle()
    {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

class CRunKey {
public:
    CRunKey()
    {
        const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        if (result != ERROR_SUCCESS) {
            key_ = nullptr;
            DebugLog() << "Run key not opened: error " << result << std::endl;
        }
    }
    ~CRunKey()
    {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    CRunKey(const CRunKey&) = delete;
    CRunKey& operator=(const CRunKey&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

class CSystemLogonStartPlatform : public ILogonStartPlatform {
public:
    std::optional<WindowsVersion> Version() override
    {
        const WindowsVersion version = GetWindowsVersion();
        if (version.major == 0) {  // what the version query gives when it fails
            return std::nullopt;
        }
        return version;
    }

    std::wstring ExecutablePath() override
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        return path;
    }

    void RunHidden(const std::wstring& commandLine, std::uint32_t waitMs) override
    {
        std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
        line.push_back(L'\0');
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            DebugLog() << "Not started: " << ToNarrow(commandLine) << " (error " << GetLastError() << ")"
                       << std::endl;
            return;
        }
        const CScopedHandle thread(process.hThread);
        const CScopedHandle child(process.hProcess);
        WaitForSingleObject(child.Get(), waitMs);
    }

    void SetRunValue(const std::wstring& name, const std::wstring& data) override
    {
        const CRunKey key;
        if (key.Get() == nullptr) {
            return;
        }
        const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
        const LONG result = RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE*>(data.c_str()), bytes);
        if (result != ERROR_SUCCESS) {
            DebugLog() << "Run value not set: error " << result << std::endl;
        }
    }

    void DeleteRunValue(const std::wstring& name) override
    {
        const CRunKey key;
        if (key.Get() != nullptr) {
            RegDeleteValueW(key.Get(), name.c_str());
        }
    }
};

}  // namespace

ILogonStartPlatform& SystemLogonStartPlatform()
{
    static CSystemLogonStartPlatform platform;
    return platform;
}
