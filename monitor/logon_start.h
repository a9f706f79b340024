#pragma once
// The monitor's start at the user's logon: a scheduled task with the highest privileges on
// Windows Vista and later (through schtasks.exe), the current user's Run value before.
#include "util/windows_version.h"

#include <cstdint>
#include <optional>
#include <string>

// What the registration needs of the system. Under Windows SystemLogonStartPlatform
// (system_logon_start.h); tests record the calls.
class ILogonStartPlatform {
public:
    virtual ~ILogonStartPlatform() = default;

    // The extended version query; empty when the system does not answer it.
    virtual std::optional<WindowsVersion> Version() = 0;
    // The full path of the running executable.
    virtual std::wstring ExecutablePath() = 0;
    // Starts commandLine as a new process (no application name, so the system finds the
    // program; a hidden window), waits for it at most waitMs and lets it go. Its outcome is
    // not looked at.
    virtual void RunHidden(const std::wstring& commandLine, std::uint32_t waitMs) = 0;
    // Under the current user's Run key, opened or created: sets the text value name to data /
    // deletes it. Failures go unnoticed.
    virtual void SetRunValue(const std::wstring& name, const std::wstring& data) = 0;
    virtual void DeleteRunValue(const std::wstring& name) = 0;
};

constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// How long the registration waits for schtasks.exe.
constexpr std::uint32_t kSchtasksWaitMs = 1000;

// The commands of the scheduled task. The task runs the executable, quoted, with " /Startup";
// each argument is quoted for schtasks' own parsing, so no executable path (blanks, quotes,
// "&") can add or change an option.
std::wstring ScheduledTaskCreateCommand(const std::wstring& name, const std::wstring& executable);
std::wstring ScheduledTaskDeleteCommand(const std::wstring& name);
// The Run value's data: the executable in quotes and " /Startup".
std::wstring RunValueData(const std::wstring& executable);

// Register or remove the logon start under name. False only when the Windows version cannot be
// obtained; a command or registry change that fails still gives true.
bool RegisterLogonStart(const std::wstring& name, ILogonStartPlatform& platform);
bool UnregisterLogonStart(const std::wstring& name, ILogonStartPlatform& platform);
