#include "analysis/warning_box_placement.h"

#include "analysis/warning_box_cascade.h"
#include "util/scoped_handle_win.h"
#include "util/system_function_win.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using GetSystemMetricsForDpiFunction = int WINAPI(int, UINT);

struct OpenBox {
    DWORD thread = 0;
    HWND window = nullptr;
};

// The boxes placed so far and still open, oldest first, with the threads that show them; every
// box thread shares them.
std::mutex g_openLock;
std::vector<OpenBox> g_openBoxes;

BoxRect BoxRectOf(const RECT& rect)
{
    return BoxRect{rect.left, rect.top, rect.right, rect.bottom};
}

// The caption height at the box's own DPI where the system knows DPIs per window (Windows 10),
// else the system's.
int CaptionHeight(HWND box)
{
    auto* dpiForWindow = SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    auto* metricsForDpi = SystemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    if (dpiForWindow != nullptr && metricsForDpi != nullptr) {
        return metricsForDpi(SM_CYCAPTION, dpiForWindow(box));
    }
    return GetSystemMetrics(SM_CYCAPTION);
}

// A box whose thread was ended by force is no window any more.
HWND LastOpenBox()
{
    g_openBoxes.erase(std::remove_if(g_openBoxes.begin(), g_openBoxes.end(),
                                     [](const OpenBox& box) { return !IsWindow(box.window); }),
                      g_openBoxes.end());
    return g_openBoxes.empty() ? nullptr : g_openBoxes.back().window;
}

bool IsPlaced(DWORD thread)
{
    return std::any_of(g_openBoxes.begin(), g_openBoxes.end(), [thread](const OpenBox& box) { return box.thread == thread; });
}

// The system has centred the box; with another box open it moves on by one caption height.
void Place(HWND box)
{
    const std::lock_guard<std::mutex> lock(g_openLock);
    const DWORD thread = GetCurrentThreadId();
    if (IsPlaced(thread)) {
        return;
    }
    if (const HWND last = LastOpenBox()) {
        RECT lastRect{};
        RECT boxRect{};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetWindowRect(last, &lastRect);
        GetWindowRect(box, &boxRect);
        GetMonitorInfoW(MonitorFromWindow(last, MONITOR_DEFAULTTONEAREST), &monitor);
        const BoxCorner corner = CascadedBoxCorner(BoxRectOf(lastRect), BoxRectOf(boxRect), CaptionHeight(box),
                                                   BoxRectOf(monitor.rcWork));
        SetWindowPos(box, nullptr, corner.left, corner.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    g_openBoxes.push_back(OpenBox{thread, box});
}

void ForgetThisThreadsBox()
{
    const std::lock_guard<std::mutex> lock(g_openLock);
    const DWORD thread = GetCurrentThreadId();
    g_openBoxes.erase(std::remove_if(g_openBoxes.begin(), g_openBoxes.end(),
                                     [thread](const OpenBox& box) { return box.thread == thread; }),
                      g_openBoxes.end());
}

// The box is placed when it is first activated: it then has its size and the system's position
// and is not yet shown.
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        if (GetClassNameW(window, name, ARRAYSIZE(name)) && lstrcmpW(name, L"#32770") == 0) {
            Place(window);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);  // the handle is ignored since Windows NT
}

}  // namespace

// Without the hook the box still opens, where the system puts it.
void ShowCascadedWarningBox(const std::wstring& text, const std::wstring& caption, std::uint32_t style)
{
    {
        // The calling thread's box hook, for as long as its box is shown.
        const ScopedHook hook(SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId()));
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), style);
    }
    ForgetThisThreadsBox();
}
