/*
 * Gives fixed values: 6.1 passes IsOptimizerSupported but not IsWindows8OrLater.
 */
#include "util/windows_version.h"

WindowsVersion GetWindowsVersion()
{
    return WindowsVersion{6, 1, true, 7601};
}
