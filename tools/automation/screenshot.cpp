/*
 * Copies a rectangle of the screen through GDI into a 32-bit bitmap and hands the pixels out as
 * plain numbers for the counting functions to examine. CaptureWindow looks up the window's
 * rectangle and goes through CaptureScreen as well, so its pictures come from the screen and not
 * from the window's own DC. The small classes each hold one GDI object or selection and undo it in
 * their destructors, which makes the order of the locals in CaptureScreen matter.
 */
#include "tools/automation/screenshot.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::uint32_t kDarkLevel = 0x60;
// With the interval below, settling sleeps for at most 20 x 30 = 600 ms; the captures themselves
// come on top.
constexpr int kSettleAttempts = 20;
constexpr DWORD kSettleIntervalMs = 30;

class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

class MemoryDc {
public:
    explicit MemoryDc(HDC compatible) : dc_(CreateCompatibleDC(compatible)) {}
    ~MemoryDc() { DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// GDI does not delete a bitmap that is still selected into a DC, so the previous object has to go
// back before the bitmap's owner is destroyed.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectScope() { SelectObject(dc_, previous_); }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The pixel memory belongs to the bitmap: what Bits() returns is valid only while this object
// lives.
class DibSection {
public:
    DibSection(HDC dc, int width, int height)
    {
        BITMAPINFO info{};
        info.bmiHeader = Header(width, height);
        bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    }
    ~DibSection() { DeleteObject(bitmap_); }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    HBITMAP Get() const { return bitmap_; }
    const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(bits_); }

    // 32 bits per pixel, top-down (negative height).
    static BITMAPINFOHEADER Header(int width, int height)
    {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = width;
        // With row 0 at the top, pixel (x, y) is at index y * width + x; 32-bit rows need no
        // padding.
        header.biHeight = -height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        return header;
    }

private:
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};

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
    ScreenDc screen;
    MemoryDc memory(screen.Get());
    DibSection dib(screen.Get(), width, height);
    // Right and bottom are exclusive, so {0, 0, 640, 480} is 640 wide and 480 high; an empty or
    // inverted region ends here.
    if (width <= 0 || height <= 0 || dib.Get() == nullptr) {
        return Screenshot{};
    }
    // Declared last, so destroyed first: the bitmap is deselected before it and the two DCs go.
    SelectScope select(memory.Get(), dib.Get());
    if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), region.left, region.top, SRCCOPY)) {
        return Screenshot{};
    }
    // GDI may batch its calls; the copy must be finished before the bits are read directly.
    GdiFlush();
    Screenshot shot{width, height, {}};
    shot.pixels.assign(dib.Bits(), dib.Bits() + static_cast<size_t>(width) * height);
    // Stray values in that byte would make equal colours count as different, and two equal
    // pictures disagree in CaptureWindow.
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
        // Two failed captures are both empty and so agree: a window without a rectangle gives an
        // empty picture after one interval.
        if (next.pixels == previous.pixels) {
            return next;
        }
        previous = std::move(next);
    }
    // A window that never stops changing, such as an animated one, still yields its latest
    // picture.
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
    // 0x203040 is dark (0x20, 0x30 and 0x40 are all below 0x60); pure blue, 0x0000FF, is not.
    return red < kDarkLevel && green < kDarkLevel && blue < kDarkLevel;
}
