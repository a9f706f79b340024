/*
 * Keeps the setting in one file-local flag, changed only through the setter.
 */
#include "drive/all_ssds.h"

namespace {

bool g_allSSDs = false;

}  // namespace

bool AllSSDsEnabled()
{
    return g_allSSDs;
}

void EnableAllSSDs(bool enabled)
{
    g_allSSDs = enabled;
}
