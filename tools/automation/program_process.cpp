/*
 * Starts programs with an adjusted environment and owns them while they run. Launch builds the
 * command line and environment block and returns a Process with the handles, or an invalid one
 * after reporting the failure. A Process is the only owner of its handles: a move empties the
 * source, and the destructor kills a program that still runs before it closes them.
 */
#include "tools/automation/program_process.h"

#include "tools/automation/automation_failure.h"

#include <cwctype>

namespace {

constexpr DWORD kKilledExitCode = 0xDEAD;

bool SameName(const std::wstring& entry, const std::wstring& name)
{
    // The equals sign must stand right after the name, so PATHEXT=x is not taken for PATH. The
    // length test also keeps the loop below inside the entry.
    if (entry.size() <= name.size() || entry[name.size()] != L'=') {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::towupper(entry[i]) != std::towupper(name[i])) {
            return false;
        }
    }
    return true;
}

bool IsOverridden(const std::wstring& entry, const LaunchOptions& options)
{
    for (const auto& variable : options.environment) {
        if (SameName(entry, variable.first)) {
            return true;
        }
    }
    return false;
}

// Our own environment with the options' variables put in: NAME=VALUE entries, each ended by a
// NUL, the block by one more.
std::wstring EnvironmentBlock(const LaunchOptions& options)
{
    std::wstring block;
    LPWCH own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        // Overridden entries are left out here and added with their new values below, so a name
        // does not appear with both.
        if (!IsOverridden(entry, options)) {
            block.append(entry).push_back(L'\0');
        }
    }
    FreeEnvironmentStringsW(own);
    for (const auto& variable : options.environment) {
        block.append(variable.first + L"=" + variable.second).push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

}  // namespace

Process::Process(Process&& other) noexcept : info_(other.info_)
{
    // Without this the source's destructor would kill the program and close handles that now
    // belong to the new object.
    other.info_ = PROCESS_INFORMATION{};
}

Process::~Process()
{
    if (!IsValid()) {
        return;
    }
    if (!HasExited()) {
        TerminateProcess(info_.hProcess, kKilledExitCode);
        // TerminateProcess only starts the ending, so wait until the process is really gone.
        WaitForSingleObject(info_.hProcess, kDefaultTimeoutMs);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Process::HasExited() const
{
    // A timeout of 0 only asks and does not wait.
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::WaitForExit(DWORD timeout_ms)
{
    if (!IsValid()) {
        AutomationFailure() << "no process to wait for";
        return std::nullopt;
    }
    if (WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) {
        AutomationFailure() << "process " << info_.dwProcessId << " still runs after " << timeout_ms
                      << " ms: killed";
        TerminateProcess(info_.hProcess, kKilledExitCode);
        WaitForSingleObject(info_.hProcess, kDefaultTimeoutMs);
        // No code is returned after a kill, so kKilledExitCode cannot pass for the program's own.
        // The handles stay open until the destructor.
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

Process Launch(const std::filesystem::path& program, const LaunchOptions& options)
{
    // The quotes keep a path with blanks together as the first argument.
    std::wstring command_line = L"\"" + program.wstring() + L"\"";
    if (!options.arguments.empty()) {
        command_line += L" " + options.arguments;
    }
    std::wstring environment = EnvironmentBlock(options);
    const std::filesystem::path directory =
        options.working_directory.empty() ? program.parent_path() : options.working_directory;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, so it gets a buffer of its own. The Unicode
    // flag is needed because the environment block holds wide characters.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), directory.c_str(), &startup,
                        &info)) {
        AutomationFailure() << "cannot start " << program.wstring() << ": error " << GetLastError();
        return Process(PROCESS_INFORMATION{});
    }
    return Process(info);
}
