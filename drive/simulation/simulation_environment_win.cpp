#include "drive/simulation/simulation_folder.h"

#include <windows.h>

// The wide API: the folder may have a name outside the ANSI code page.
std::wstring SimulationFolderFromEnvironment()
{
    const DWORD size = GetEnvironmentVariableW(kSimulationFolderVariable, nullptr, 0);
    if (size == 0) {
        return std::wstring();
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(kSimulationFolderVariable, &value[0], size);
    value.resize(length < size ? length : 0);
    return value;
}
