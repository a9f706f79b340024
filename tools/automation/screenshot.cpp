/*
 * Copies screen pixels through GDI into a Screenshot and counts colours or pixels in it.
 * CaptureWindow repeats CaptureScreen on the window's rectangle until two pictures agree. The
 * source is the screen, so whatever covers the window is in the picture too. Pixels are
 * 0x00RRGGBB, row by row from the top.
 */
#include "tools/automation/screenshot.h"

#include "util/scoped_handle_win.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint32_t kDarkLevel = 0x60;
constexpr int kSettleAttempts = 20;
constexpr DWORD kSettleIntervalMs = 30;

// A 32-bit top-down bitmap that GDI paints into and the caller reads.
BITMAPINFOHEADER DibHeader(int width, int height)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // Negative height puts the top row first in memory, so pixel (x, y) is at y * width + x.
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

Screenshot CaptureWindowRect(HWND window)
{
    RECT rect{};
    return GetWindowRect(window, &rect) ? CaptureScreen(rect) : Screenshot{};
}

}  // namespace

Screenshot CaptureScreen(const RECT& region)
{
    const int width = region.right - region.left;
    const int height = region.bottom - region.top;
    const ScopedWindowDc screen(nullptr);
    const ScopedMemoryDc memory(CreateCompatibleDC(screen.Get()));
    BITMAPINFO info{};
    info.bmiHeader = DibHeader(width, height);
    void* bits = nullptr;
    const ScopedGdiObject<HBITMAP> dib(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (width <= 0 || height <= 0 || !dib) {
        return Screenshot{};
    }
    // Declared after memory and dib, so the bitmap is deselected before either is deleted.
    const ScopedSelection select(memory.Get(), dib.Get());
    if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), region.left, region.top, SRCCOPY)) {
        return Screenshot{};
    }
    // GDI may batch the BitBlt; the flush completes it before the bits are read directly.
    GdiFlush();
    Screenshot shot{width, height, {}};
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The bits belong to dib and go with it, hence the copy. Rows of 32-bit pixels have no
    // padding.
    shot.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    for (std::uint32_t& pixel : shot.pixels) {
        pixel &= 0xFFFFFF;  // GDI leaves the fourth byte undefined
    }
    return shot;
}

Screenshot CaptureWindow(HWND window)
{
    // A program's window may not have painted yet, or not yet pushed its paint to the screen:
    // ask for the paint now, then take the picture once two in a row agree.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Screenshot previous = CaptureWindowRect(window);
    for (int i = 0; i < kSettleAttempts; ++i) {
        Sleep(kSettleIntervalMs);
        Screenshot next = CaptureWindowRect(window);
        if (next.pixels == previous.pixels) {
            return next;
        }
        previous = std::move(next);
    }
    // A window that keeps changing ends here after 20 waits of 30 ms, about 600 ms, with its
    // latest picture.
    return previous;
}

size_t CountColours(const Screenshot& shot)
{
    return std::set<std::uint32_t>(shot.pixels.begin(), shot.pixels.end()).size();
}

size_t CountPixels(const Screenshot& shot, const std::function<bool(std::uint32_t)>& test)
{
    return static_cast<size_t>(std::count_if(shot.pixels.begin(), shot.pixels.end(), test));
}

bool IsDark(std::uint32_t pixel)
{
    const std::uint32_t blue = pixel & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    // Each channel must be below the level: 0x5F5F5F is dark, pure blue 0x0000FF is not.
    return red < kDarkLevel && green < kDarkLevel && blue < kDarkLevel;
}
