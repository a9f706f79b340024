/*
 * Filters Windows' drive mask by drive type; a failed mask query, 0, lists nothing.
 */
#include "optimizer/fixed_drives.h"

#include <windows.h>

std::vector<std::wstring> SystemFixedDriveRoots()
{
    return FixedDriveRoots(GetLogicalDrives(),
                           [](const std::wstring& root) { return GetDriveTypeW(root.c_str()) == DRIVE_FIXED; });
}
