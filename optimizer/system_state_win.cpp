// File sizes, the system drive and the drive optimisation task, as Windows reports them.
// The Task Scheduler 2.0 interfaces are declared for Vista and later; the program asks them only
// at run time, and XP, which lacks them, answers "no such task".
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include "optimizer/system_state.h"

#include <windows.h>
#include <taskschd.h>

namespace {

constexpr wchar_t kDefragFolder[] = L"\\Microsoft\\Windows\\Defrag";
constexpr wchar_t kDefragTask[] = L"ScheduledDefrag";

template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface** Receive() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

class ScopedBstr {
public:
    explicit ScopedBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
    ~ScopedBstr() { SysFreeString(text_); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

// COM for this thread while the task is looked up; a thread that has it already keeps it.
class ScopedComApartment {
public:
    ScopedComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ScopedComApartment()
    {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ScopedComApartment(const ScopedComApartment&) = delete;
    ScopedComApartment& operator=(const ScopedComApartment&) = delete;

private:
    HRESULT result_;
};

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
        const ScopedComApartment apartment;
        ComPointer<ITaskService> service;
        if (FAILED(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                    reinterpret_cast<void**>(service.Receive())))) {
            return std::nullopt;
        }
        const VARIANT none{};
        if (FAILED(service->Connect(none, none, none, none))) {
            return std::nullopt;
        }
        ComPointer<ITaskFolder> folder;
        const ScopedBstr folderName(kDefragFolder);
        if (FAILED(service->GetFolder(folderName.Get(), folder.Receive())) || !folder) {
            return std::nullopt;
        }
        ComPointer<IRegisteredTask> task;
        const ScopedBstr taskName(kDefragTask);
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
