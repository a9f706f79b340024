#pragma once

struct WindowsVersion {
    unsigned long major = 0;
    unsigned long minor = 0;
    bool workstation = true;  // product type VER_NT_WORKSTATION
    unsigned long build = 0;  // 18362 for Windows 10 1903; 22000 and later is Windows 11
};

// What the system reports (GetVersionExW). Natively a stand-in: Windows 7, a workstation.
WindowsVersion GetWindowsVersion();

// Windows 8 (6.2) and later: SysMain in place of Superfetch, TRIM and drive optimisation by Windows.
constexpr bool IsWindows8OrLater(const WindowsVersion& v)
{
    return v.major > 6 || (v.major == 6 && v.minor >= 2);
}

// Windows 11 still says 10.0; its builds start at 22000.
constexpr bool IsWindows11OrLater(const WindowsVersion& v)
{
    return v.major > 10 || (v.major == 10 && v.build >= 22000);
}

// The optimiser runs on Windows XP (5.1, or 5.2 on a workstation: XP x64), Vista, 7 and later.
constexpr bool IsOptimizerSupported(const WindowsVersion& v)
{
    return (v.major == 5 && v.minor == 1) || (v.major == 5 && v.minor == 2 && v.workstation) ||
           v.major > 5;
}
