/*
 * Holds the one seam through which callers reach the platform's service manager or a test's
 * substitute.
 */
#include "optimizer/service_control.h"

#include "util/platform_seam.h"

namespace {

PlatformSeam<IServiceControl> g_services(PlatformServiceControl);

}  // namespace

IServiceControl& ServiceControl()
{
    return g_services.Get();
}

void SetServiceControlForTesting(IServiceControl* services)
{
    g_services.Use(services);
}
