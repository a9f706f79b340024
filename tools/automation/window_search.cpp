/*
 * Polls the top-level windows until one fits, the process has ended or the time is up. Both public
 * waits only fill in a WindowQuery; PollForWindow passes it through EnumWindows to CheckWindow,
 * which leaves its hit in the same struct.
 */
#include "tools/automation/window_search.h"

#include <string>

namespace {

constexpr DWORD kPollIntervalMs = 10;
constexpr wchar_t kDialogClass[] = L"#32770";

// The strings are borrowed and must outlive the wait; found has to start as nullptr, since a set
// value ends the polling.
struct WindowQuery {
    DWORD process_id;
    const wchar_t* window_class;
    const wchar_t* caption;
    bool visible_only;
    HWND found;
};

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring CaptionOf(HWND window)
{
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    return caption;
}

bool Matches(HWND window, const WindowQuery& query)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The owner is compared first, so other programs' windows are dropped before their class and
    // caption are fetched.
    return owner == query.process_id && (!query.visible_only || IsWindowVisible(window)) &&
           ClassOf(window) == query.window_class &&
           (query.caption == nullptr || CaptionOf(window) == query.caption);
}

BOOL CALLBACK CheckWindow(HWND window, LPARAM param)
{
    auto* query = reinterpret_cast<WindowQuery*>(param);
    if (Matches(window, *query)) {
        query->found = window;
        // FALSE stops the enumeration, so a later match cannot replace the first.
        return FALSE;
    }
    return TRUE;
}

HWND PollForWindow(const Process& process, WindowQuery query, DWORD timeout_ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // Looked at before the search, so that a window made just before the exit is not missed.
        const bool exited = process.HasExited();
        EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&query));
        // Checked after the search, so even a timeout of 0 looks once. The unsigned difference
        // survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, 32 ms.
        if (query.found != nullptr || exited || GetTickCount() - start >= timeout_ms) {
            return query.found;
        }
        Sleep(kPollIntervalMs);
    }
}

}  // namespace

HWND WaitForWindow(const Process& process, const wchar_t* window_class, const wchar_t* caption,
                   DWORD timeout_ms)
{
    return PollForWindow(process, WindowQuery{process.Id(), window_class, caption, false, nullptr},
                         timeout_ms);
}

HWND WaitForMessageBox(const Process& process, const wchar_t* caption, DWORD timeout_ms)
{
    return PollForWindow(process, WindowQuery{process.Id(), kDialogClass, caption, true, nullptr},
                         timeout_ms);
}
