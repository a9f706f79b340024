#pragma once
// A program under test, started the way a user starts it, and ended for sure: a process still
// running when its object goes away is killed, so a failed test never leaves one behind.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The default patience of every wait: far above what a working program needs, short enough that
// a hung one fails its test quickly.
constexpr DWORD kDefaultTimeoutMs = 10000;

struct LaunchOptions {
    std::vector<std::pair<std::wstring, std::wstring>> environment;  // added to (or replacing) ours
    std::filesystem::path working_directory;                         // empty: the program's folder
    std::wstring arguments;                                          // after the program's name
};

class Process {
public:
    explicit Process(const PROCESS_INFORMATION& info) : info_(info) {}
    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    ~Process();

    bool IsValid() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    bool HasExited() const;

    // The exit code; on timeout the process is killed, the test fails and the result is empty.
    std::optional<DWORD> WaitForExit(DWORD timeout_ms = kDefaultTimeoutMs);

private:
    PROCESS_INFORMATION info_{};
};

// Starts the program with CreateProcessW. On failure the test fails and the Process is not valid.
Process Launch(const std::filesystem::path& program, const LaunchOptions& options = {});
