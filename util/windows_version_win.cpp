/*
 * Asks GetVersionExW for the extended structure, which also holds the product type.
 */
#include "util/windows_version.h"

#include <windows.h>

WindowsVersion GetWindowsVersion()
{
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) {
        // Version 0.0, which fails each check in windows_version.h.
        return WindowsVersion{};
    }
    return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.wProductType == VER_NT_WORKSTATION,
                          info.dwBuildNumber};
}
