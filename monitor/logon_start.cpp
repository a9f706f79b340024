/*
 * Builds the schtasks.exe commands and the Run value's text, and chooses between the two by
 * Windows version. Registering and unregistering use the same version test, so a removal looks
 * where the registration was made.
 */
#include "monitor/logon_start.h"

#include "monitor/command_line_argument.h"

namespace {

constexpr wchar_t kSchtasks[] = L"schtasks.exe";
constexpr wchar_t kStartArgument[] = L" /Startup";

bool UsesScheduledTask(const WindowsVersion& version)
{
    // Version 6.0 (Vista) gives the task, 5.1 (XP) the Run value.
    return version.major > 5;
}

}  // namespace

std::wstring ScheduledTaskCreateCommand(const std::wstring& name, const std::wstring& executable)
{
    // Quoted twice: the inner quotes hold a path with blanks together when the task runs, the
    // outer quoting makes path and " /Startup" one /tr argument.
    const std::wstring taskCommand = L"\"" + executable + L"\"" + kStartArgument;
    return std::wstring(kSchtasks) + L" /Create /tn " + QuoteCommandLineArgument(name) + L" /tr " +
           QuoteCommandLineArgument(taskCommand) + L" /sc ONLOGON /RL HIGHEST /F";
}

std::wstring ScheduledTaskDeleteCommand(const std::wstring& name)
{
    // /F suppresses the confirmation prompt, which nobody could answer in a hidden window.
    return std::wstring(kSchtasks) + L" /Delete /tn " + QuoteCommandLineArgument(name) + L" /F";
}

std::wstring RunValueData(const std::wstring& executable)
{
    return L"\"" + executable + L"\"" + kStartArgument;
}

bool RegisterLogonStart(const std::wstring& name, ILogonStartPlatform& platform)
{
    const std::optional<WindowsVersion> version = platform.Version();
    if (!version) {
        return false;
    }
    const std::wstring executable = platform.ExecutablePath();
    if (UsesScheduledTask(*version)) {
        platform.RunHidden(ScheduledTaskCreateCommand(name, executable), kSchtasksWaitMs);
    } else {
        platform.SetRunValue(name, RunValueData(executable));
    }
    return true;
}

bool UnregisterLogonStart(const std::wstring& name, ILogonStartPlatform& platform)
{
    const std::optional<WindowsVersion> version = platform.Version();
    if (!version) {
        return false;
    }
    if (UsesScheduledTask(*version)) {
        platform.RunHidden(ScheduledTaskDeleteCommand(name), kSchtasksWaitMs);
    } else {
        platform.DeleteRunValue(name);
    }
    return true;
}
