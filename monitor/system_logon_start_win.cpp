/*
 * Does the system side of the logon start: asks for the Windows version and the program's path,
 * runs a hidden command and edits the current user's Run key. The platform object holds no state;
 * the Run key is opened afresh for each change and closed when that call returns. Failures to open
 * the key, set a value or start a process go to the debug log and are not reported to the caller.
 */
#include "monitor/system_logon_start.h"

#include "util/debug_log.h"
#include "util/registry_access.h"
#include "util/scoped_handle_win.h"
#include "util/text_convert.h"

#include <windows.h>

#include <vector>

namespace {

// The current user's Run key, opened or created; not held when that fails. The Run key is one
// for both registry views, so the registry seam's 64-bit view opens the same key.
ScopedRegistryKey OpenRunKey(IRegistry& registry)
{
    ScopedRegistryKey key;
    const long result = key.Create(registry, RegistryRoot::kCurrentUser, kRunKeyPath);
    if (result != kErrorSuccess) {
        DebugLog() << "Run key not opened: error " << result << std::endl;
    }
    // After a failure the key is returned all the same, so callers must ask IsOpen() before using
    // it.
    return key;
}

class Win32LogonStartPlatform : public ILogonStartPlatform {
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
        // A null module stands for the executable of this process. The zeroed buffer gives an
        // empty path if the call fails.
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        return path;
    }

    void RunHidden(const std::wstring& commandLine, std::uint32_t waitMs) override
    {
        // CreateProcessW may write into its command line, so it gets a writable, terminated copy
        // and not the caller's constant string.
        std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
        line.push_back(L'\0');
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Without this flag wShowWindow would be ignored and the window could appear.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION process{};
        // With no application name given, the program is taken from the start of the command line,
        // so a path with blanks needs quotes there.
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            DebugLog() << "Not started: " << ToNarrow(commandLine) << " (error " << GetLastError() << ")"
                       << std::endl;
            return;
        }
        // Both handles are ours to close; closing them does not end the process.
        const ScopedKernelHandle thread(process.hThread);
        const ScopedKernelHandle child(process.hProcess);
        // The wait is bounded and its result unused: a child that takes longer than waitMs keeps
        // running, and the caller is not told.
        WaitForSingleObject(child.Get(), waitMs);
    }

    void SetRunValue(const std::wstring& name, const std::wstring& data) override
    {
        IRegistry& registry = Registry();
        const ScopedRegistryKey key = OpenRunKey(registry);
        if (!key.IsOpen()) {
            return;
        }
        // The registry counts a text in bytes and with its terminator: 10 characters make 22
        // bytes.
        const auto bytes = static_cast<std::uint32_t>((data.size() + 1) * sizeof(wchar_t));
        const long result =
            registry.SetValue(key.Get(), name, kRegSz, reinterpret_cast<const std::uint8_t*>(data.c_str()), bytes);
        if (result != kErrorSuccess) {
            DebugLog() << "Run value not set: error " << result << std::endl;
        }
    }

    void DeleteRunValue(const std::wstring& name) override
    {
        IRegistry& registry = Registry();
        const ScopedRegistryKey key = OpenRunKey(registry);
        if (key.IsOpen()) {
            // The result is not looked at; a value that was not there leaves the key as wanted.
            registry.DeleteValue(key.Get(), name);
        }
    }
};

}  // namespace

ILogonStartPlatform& SystemLogonStartPlatform()
{
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static Win32LogonStartPlatform platform;
    return platform;
}
