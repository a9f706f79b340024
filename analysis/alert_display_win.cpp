#include "analysis/alert_display.h"

#include "analysis/warning_box_placement.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <mutex>
#include <utility>

static_assert(kNimModify == NIM_MODIFY && kNifInfo == NIF_INFO && kNiifInfo == NIIF_INFO &&
                  kNiifWarning == NIIF_WARNING && kNiifError == NIIF_ERROR,
              "SDK values");
static_assert(kMbOk == MB_OK && kMbIconWarning == MB_ICONWARNING && kMbIconError == MB_ICONERROR &&
                  kMbIconInformation == MB_ICONINFORMATION && kMbSetForeground == MB_SETFOREGROUND,
              "SDK values");
static_assert(NOTIFYICONDATAW_V2_SIZE == 936, "the Windows 2000/XP layout of the notification icon data");
static_assert(ARRAYSIZE(NOTIFYICONDATAW{}.szInfo) == kBalloonTextLength + 1, "balloon text length");

// The box waiting behind the open one; done once the thread has nothing more to show.
struct WarningBoxSlot {
    std::mutex lock;
    std::unique_ptr<WarningBoxRequest> waiting;
    bool done = false;
};

namespace {

struct BoxStart {
    std::shared_ptr<WarningBoxSlot> slot;
    WarningBoxRequest request;
};

// How long the end of the program waits for the boxes to close before their threads are ended
// by force. Under Wine on a display without a window manager a closed box's thread takes about
// two seconds to end.
constexpr DWORD kCloseWaitMs = 5000;
constexpr DWORD kCloseRetryMs = 20;

// Shows the box, then the one that waited behind it, until none waits.
DWORD WINAPI RunWarningBox(LPVOID parameter)
{
    const std::unique_ptr<BoxStart> start(static_cast<BoxStart*>(parameter));
    WarningBoxRequest request = std::move(start->request);
    for (;;) {
        ShowCascadedWarningBox(request.text, request.caption, request.style);
        const std::lock_guard<std::mutex> held(start->slot->lock);
        if (!start->slot->waiting) {
            start->slot->done = true;
            return 0;
        }
        request = std::move(*start->slot->waiting);
        start->slot->waiting.reset();
    }
}

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool IsRunning(std::intptr_t handle)
{
    DWORD code = 0;
    return GetExitCodeThread(AsHandle(handle), &code) && code == STILL_ACTIVE;
}

BOOL CALLBACK PressOk(HWND window, LPARAM pressed)
{
    wchar_t name[16] = {};
    if (GetClassNameW(window, name, ARRAYSIZE(name)) && lstrcmpW(name, L"#32770") == 0) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        *reinterpret_cast<bool*>(pressed) = true;
    }
    return TRUE;
}

}  // namespace

bool ShowBalloon(const BalloonRequest& request)
{
    NOTIFYICONDATAW data;
    ZeroMemory(&data, sizeof data);
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = static_cast<HWND>(request.window);
    data.uID = request.iconId;
    data.uFlags = request.flags;
    lstrcpynW(data.szInfo, request.text.c_str(), ARRAYSIZE(data.szInfo));
    lstrcpynW(data.szInfoTitle, request.title.c_str(), ARRAYSIZE(data.szInfoTitle));
    data.uTimeout = request.timeout;
    data.dwInfoFlags = request.infoFlags;
    return Shell_NotifyIconW(request.message, &data) != FALSE;
}

// Every box still open is closed with its OK button (a box may still be coming up, so the
// press is repeated until its window is there); a thread that does not end in time is ended by
// force, which also removes its window.
WarningBoxes::~WarningBoxes()
{
    for (const Thread& thread : threads_) {
        const std::lock_guard<std::mutex> held(thread.slot->lock);
        thread.slot->waiting.reset();
    }
    std::vector<bool> pressed(threads_.size(), false);
    // The wait comes only after a look that found a box still open: with none, no time is lost.
    const DWORD start = GetTickCount();
    for (;;) {
        bool waiting = false;
        for (std::size_t i = 0; i < threads_.size(); ++i) {
            if (IsRunning(threads_[i].handle)) {
                waiting = true;
                if (!pressed[i]) {
                    bool found = false;
                    EnumThreadWindows(threads_[i].id, PressOk, reinterpret_cast<LPARAM>(&found));
                    pressed[i] = found;
                }
            }
        }
        if (!waiting || GetTickCount() - start >= kCloseWaitMs) {
            break;
        }
        Sleep(kCloseRetryMs);
    }
    for (const Thread& thread : threads_) {
        if (IsRunning(thread.handle)) {
            TerminateThread(AsHandle(thread.handle), 0);
            WaitForSingleObject(AsHandle(thread.handle), kCloseWaitMs);
        }
        CloseHandle(AsHandle(thread.handle));
    }
}

WarningBoxOutcome WarningBoxes::Open(std::size_t key, const WarningBoxRequest& request)
{
    ReleaseFinished();
    if (Thread* showing = ShowingThread(key)) {
        WarningBoxSlot& slot = *showing->slot;
        const std::lock_guard<std::mutex> held(slot.lock);
        // Checked again under the lock: the box may have closed since.
        if (!slot.done) {
            const bool replaced = slot.waiting != nullptr;
            slot.waiting = std::make_unique<WarningBoxRequest>(request);
            return replaced ? WarningBoxOutcome::kReplacedWaiting : WarningBoxOutcome::kWaiting;
        }
    }
    auto start = std::make_unique<BoxStart>(BoxStart{std::make_shared<WarningBoxSlot>(), request});
    const std::shared_ptr<WarningBoxSlot> slot = start->slot;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RunWarningBox, start.get(), 0, &id);
    if (thread == nullptr) {
        return WarningBoxOutcome::kNotStarted;
    }
    start.release();  // the thread owns it now
    threads_.push_back(Thread{reinterpret_cast<std::intptr_t>(thread), id, key, slot});
    return WarningBoxOutcome::kOpened;
}

bool WarningBoxes::IsOpen(std::size_t key)
{
    ReleaseFinished();
    return ShowingThread(key) != nullptr;
}

// A thread that is done still runs for a moment after its last box closed.
WarningBoxes::Thread* WarningBoxes::ShowingThread(std::size_t key)
{
    for (Thread& thread : threads_) {
        if (thread.key == key) {
            const std::lock_guard<std::mutex> held(thread.slot->lock);
            if (!thread.slot->done) {
                return &thread;
            }
        }
    }
    return nullptr;
}

std::size_t WarningBoxes::OpenCount()
{
    ReleaseFinished();
    return threads_.size();
}

// The handles of closed boxes are let go as soon as they are seen closed.
void WarningBoxes::ReleaseFinished()
{
    std::vector<Thread> running;
    for (const Thread& thread : threads_) {
        if (IsRunning(thread.handle)) {
            running.push_back(thread);
        } else {
            CloseHandle(AsHandle(thread.handle));
        }
    }
    threads_.swap(running);
}
