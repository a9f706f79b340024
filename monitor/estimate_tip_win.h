#pragma once
// The working of the shown estimate (estimate_working_text.h) as the tip of the graph's heading:
// one tooltip tool over the strip of the graph control above its plot.
#include <windows.h>

#include <string>

class EstimateTip {
public:
    EstimateTip() = default;
    EstimateTip(const EstimateTip&) = delete;
    EstimateTip& operator=(const EstimateTip&) = delete;

    // Makes the tooltip over graph's heading, active or not; it lives as long as graph's window.
    // A tooltip that cannot be made leaves a trace line, and Show does nothing.
    void Create(HINSTANCE instance, HWND graph, bool active);

    // Sets the tip's text (lines parted by "\n") and places the tool over the heading again, as
    // the graph is laid out now.
    void Show(const std::wstring& text);

    // The tooltip control; nullptr before Create or when it failed.
    HWND Tooltip() const { return tooltip_; }

private:
    RECT HeadingArea() const;

    HWND graph_ = nullptr;
    HWND tooltip_ = nullptr;
    std::wstring text_;
};
