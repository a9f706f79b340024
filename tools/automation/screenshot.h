#pragma once
// What a person would see: pixels copied from the screen.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

// The screen region; empty (0 x 0) when it cannot be copied.
Screenshot CaptureScreen(const RECT& region);

// The window's rectangle on the screen, with whatever covers it, once the window has painted
// (a control's rectangle works as well).
Screenshot CaptureWindow(HWND window);

// How many different colours the picture holds: 1 for a blank one.
size_t CountColours(const Screenshot& shot);

size_t CountPixels(const Screenshot& shot, const std::function<bool(std::uint32_t)>& test);

// Text and lines: red, green and blue each below 0x60. Anti-aliased text is
// never compared pixel for pixel; counting its dark pixels shows that it was drawn.
bool IsDark(std::uint32_t pixel);
