#include "optimizer/service_control.h"

#include "util/platform_seam.h"

#include <utility>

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

ScopedServiceHandle::ScopedServiceHandle(ScopedServiceHandle&& other) noexcept
    : services_(other.services_), handle_(std::exchange(other.handle_, kNoServiceHandle))
{
}

ScopedServiceHandle& ScopedServiceHandle::operator=(ScopedServiceHandle&& other) noexcept
{
    if (this != &other) {
        Reset();
        services_ = other.services_;
        handle_ = std::exchange(other.handle_, kNoServiceHandle);
    }
    return *this;
}

unsigned long ScopedServiceHandle::OpenManager(IServiceControl& services)
{
    Reset();
    ServiceHandle handle = kNoServiceHandle;
    const unsigned long result = services.OpenManager(&handle);
    if (result == kServiceSuccess) {
        services_ = &services;
        handle_ = handle;
    }
    return result;
}

unsigned long ScopedServiceHandle::OpenServiceForChange(IServiceControl& services, ServiceHandle manager,
                                                        const std::wstring& keyName)
{
    Reset();
    ServiceHandle handle = kNoServiceHandle;
    const unsigned long result = services.OpenServiceForChange(manager, keyName, &handle);
    if (result == kServiceSuccess) {
        services_ = &services;
        handle_ = handle;
    }
    return result;
}

void ScopedServiceHandle::Reset()
{
    if (handle_ != kNoServiceHandle) {
        services_->Close(handle_);
        handle_ = kNoServiceHandle;
    }
}
