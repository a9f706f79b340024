// File sizes, the system drive and the drive optimisation task, as Windows reports them.
// The Task Scheduler 2.0 interfaces are declared for Vista and later; the program asks them only
// at run time, and XP, which lacks them, answers "no such task".
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include "optimizer/system_state.h"

#include "util/scoped_handle_win.h"

#include <windows.h>
#include <taskschd.h>

namespace {

constexpr wchar_t kDefragFolder[] = L"\\Microsoft\\Windows\\Defrag";
constexpr wchar_t kDefragTask[] = L"ScheduledDefrag";

class WinSystemState : public ISystemState {
public:
    std::optional<std::uint64_t> FileSize(const std::wstring& path) override
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::nullopt;
        }
        return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    std::wstring SystemDrive() override
    {
        wchar_t windows[MAX_PATH] = {};
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        return length >= 2 && length < MAX_PATH ? std::wstring(windows, 2) : std::wstring(L"C:");
    }

    std::optional<bool> ScheduledOptimisation() override
    {
        // COM for this thread while the task is looked up; a thread that has it already keeps it.
        const ScopedComApartment apartment;
        ComPtr<ITaskService> service;
        if (FAILED(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                    reinterpret_cast<void**>(service.Receive())))) {
            return std::nullopt;
        }
        const VARIANT none{};
        if (FAILED(service->Connect(none, none, none, none))) {
            return std::nullopt;
        }
        ComPtr<ITaskFolder> folder;
        const ScopedBstr folderName(SysAllocString(kDefragFolder));
        if (FAILED(service->GetFolder(folderName.Get(), folder.Receive())) || !folder) {
            return std::nullopt;
        }
        ComPtr<IRegisteredTask> task;
        const ScopedBstr taskName(SysAllocString(kDefragTask));
        if (FAILED(folder->GetTask(taskName.Get(), task.Receive())) || !task) {
            return std::nullopt;
        }
        VARIANT_BOOL enabled = VARIANT_FALSE;
        if (FAILED(task->get_Enabled(&enabled))) {
            return std::nullopt;
        }
        return enabled != VARIANT_FALSE;
    }
};

}  // namespace

ISystemState& PlatformSystemState()
{
    static WinSystemState state;
    return state;
}
