#include "optimizer/fixed_drives.h"

// No drive letters here: C: stands for the system drive, as in a fresh Wine prefix.
std::vector<std::wstring> SystemFixedDriveRoots()
{
    return {L"C:\\"};
}
