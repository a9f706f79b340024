#pragma once

struct WindowsVersion {
    unsigned long major = 0;
    unsigned long minor = 0;
    bool workstation = true;  // product type VER_NT_WORKSTATION
};

// What the system reports (GetVersionExW). Natively a stand-in: Windows 7, a workstation.
WindowsVersion GetWindowsVersion();

// The optimiser runs on Windows XP (5.1, or 5.2 on a workstation: XP x64), Vista, 7 and later.
constexpr bool IsOptimizerSupported(const WindowsVersion& v)
{
    return (v.major == 5 && v.minor == 1) || (v.major == 5 && v.minor == 2 && v.workstation) ||
           v.major > 5;
}
