/*
 * Asks the system for the window's own DPI and falls back to the screen's.
 */
#include "util/window_dpi_win.h"

#include "util/scoped_handle_win.h"
#include "util/system_function_win.h"

namespace {

using GetDpiForWindowFunction = UINT WINAPI(HWND);

}  // namespace

int WindowDpi(HWND window)
{
    // Looked up once, on the first call; a missing function is remembered too.
    static auto* const dpiForWindow = SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (dpiForWindow != nullptr) {
        if (const UINT dpi = dpiForWindow(window)) {
            return static_cast<int>(dpi);
        }
    }
    // Also reached when the window's DPI came back as 0, as for an invalid handle.
    const ScopedWindowDc screen(nullptr);
    return screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
}
