#pragma once
// The drive window's first line: the selected drive's verdict, coloured by it (the system's
// colours in high contrast), its reasons in words and its temperature.
#include "analysis/health_verdict.h"
#include "util/scoped_handle_win.h"

#include <windows.h>

#include <optional>

class DriveHealthLine {
public:
    // The line is control IDC_DRIVE_HEALTH of dialog; its texts come from instance's strings.
    void Attach(HWND dialog, HINSTANCE instance);
    void Show(const HealthVerdict& verdict, std::optional<std::int32_t> temperatureCelsius);
    // WM_CTLCOLORSTATIC: the brush for the line's control (its colours set on dc), or nullptr
    // for any other control.
    HBRUSH Colour(HDC dc, HWND control);

private:
    HWND line_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HealthLevel level_ = HealthLevel::Unknown;
    ScopedGdiObject<HBRUSH> background_;
    COLORREF backgroundColour_ = 0;
};
