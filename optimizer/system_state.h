#pragma once
// What the optimiser asks of Windows beyond the registry and the disks, to show what Windows
// already does: file sizes (the page and hibernation files), the system drive, and whether the
// scheduled drive optimisation task is enabled. The Win32 side uses GetFileAttributesExW,
// GetWindowsDirectoryW and the Task Scheduler; natively nothing is known.
#include <cstdint>
#include <optional>
#include <string>

class ISystemState {
public:
    virtual ~ISystemState() = default;
    // Also for files in use (the page file); none when there is no such file.
    virtual std::optional<std::uint64_t> FileSize(const std::wstring& path) = 0;
    virtual std::wstring SystemDrive() = 0;  // "C:"
    // "\Microsoft\Windows\Defrag\ScheduledDefrag" enabled; none when the task does not exist.
    virtual std::optional<bool> ScheduledOptimisation() = 0;
};

ISystemState& SystemState();
ISystemState& PlatformSystemState();
// Tests put their own in place (nullptr restores the system's). Not owned.
void SetSystemStateForTesting(ISystemState* state);
