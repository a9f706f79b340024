/*
 * Gives the override when one is set, otherwise asks the system afresh on each call.
 */
#include "monitor/high_contrast_win.h"

#include <windows.h>

namespace {

std::optional<bool> g_override;

}  // namespace

bool IsHighContrastOn()
{
    if (g_override) {
        return *g_override;
    }
    HIGHCONTRASTW contrast{};
    // The system call needs the structure's size filled in beforehand.
    contrast.cbSize = sizeof contrast;
    // A failed query counts as off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void OverrideHighContrast(std::optional<bool> on)
{
    g_override = on;
}
