/*
 * Gives callers the ISystemState in use through a PlatformSeam, so that tests can swap it.
 */
#include "optimizer/system_state.h"

#include "util/platform_seam.h"

namespace {

PlatformSeam<ISystemState> g_systemState(&PlatformSystemState);

}  // namespace

ISystemState& SystemState()
{
    return g_systemState.Get();
}

void SetSystemStateForTesting(ISystemState* state)
{
    g_systemState.Use(state);
}
