#include "util/windows_version.h"

namespace {
WindowsVersion g_version{6, 1, true};
}

WindowsVersion GetWindowsVersion()
{
    return g_version;
}

void SetWindowsVersionForTesting(const WindowsVersion& version)
{
    g_version = version;
}
