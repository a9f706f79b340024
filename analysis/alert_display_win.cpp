#include "analysis/alert_display.h"

#include "analysis/warning_box_placement.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

static_assert(kNimModify == NIM_MODIFY && kNifInfo == NIF_INFO && kNiifInfo == NIIF_INFO, "SDK values");
static_assert(kMbOk == MB_OK && kMbIconWarning == MB_ICONWARNING && kMbSetForeground == MB_SETFOREGROUND,
              "SDK values");
static_assert(NOTIFYICONDATAW_V2_SIZE == 936, "the Windows 2000/XP layout of the notification icon data");
static_assert(ARRAYSIZE(NOTIFYICONDATAW{}.szInfo) == kBalloonTextLength + 1, "balloon text length");

namespace {

// How long the end of the program waits for the boxes to close before their threads are ended
// by force. Under Wine on a display without a window manager a closed box's thread takes about
// two seconds to end.
constexpr DWORD kCloseWaitMs = 5000;
constexpr DWORD kCloseRetryMs = 20;

DWORD WINAPI RunWarningBox(LPVOID parameter)
{
    const std::unique_ptr<WarningBoxRequest> request(static_cast<WarningBoxRequest*>(parameter));
    ShowCascadedWarningBox(request->text, request->caption, request->style);
    return 0;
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
CWarningBoxes::~CWarningBoxes()
{
    std::vector<bool> pressed(threads_.size(), false);
    const DWORD start = GetTickCount();
    for (bool waiting = true; waiting && GetTickCount() - start < kCloseWaitMs; Sleep(kCloseRetryMs)) {
        waiting = false;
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
    }
    for (const Thread& thread : threads_) {
        if (IsRunning(thread.handle)) {
            TerminateThread(AsHandle(thread.handle), 0);
            WaitForSingleObject(AsHandle(thread.handle), kCloseWaitMs);
        }
        CloseHandle(AsHandle(thread.handle));
    }
}

void CWarningBoxes::Open(const WarningBoxRequest& request)
{
    ReleaseFinished();
    auto copy = std::make_unique<WarningBoxRequest>(request);
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RunWarningBox, copy.get(), 0, &id);
    if (thread == nullptr) {
        return;
    }
    copy.release();  // the thread owns it now
    threads_.push_back(Thread{reinterpret_cast<std::intptr_t>(thread), id});
}

std::size_t CWarningBoxes::OpenCount()
{
    ReleaseFinished();
    return threads_.size();
}

// The handles of closed boxes are let go as soon as they are seen closed.
void CWarningBoxes::ReleaseFinished()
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
