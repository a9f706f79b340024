/*
 * Converts the variable's name to narrow text for getenv and its value back to wide text.
 */
#include "drive/simulation/simulation_folder.h"

#include "util/text_convert.h"

#include <cstdlib>

std::wstring SimulationFolderFromEnvironment()
{
    const char* value = std::getenv(ToNarrow(kSimulationFolderVariable).c_str());
    return value == nullptr ? std::wstring() : ToWide(value);
}
