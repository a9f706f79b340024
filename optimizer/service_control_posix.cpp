// Natively the program's service control manager is a manager without services.
#include "optimizer/fake_service_control.h"

IServiceControl& PlatformServiceControl()
{
    static FakeServiceControl services;
    return services;
}
