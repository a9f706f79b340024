#include "optimizer/service_control.h"

#include <utility>

namespace {
IServiceControl* g_testServices = nullptr;
}

IServiceControl& ServiceControl()
{
    return g_testServices ? *g_testServices : PlatformServiceControl();
}

void SetServiceControlForTesting(IServiceControl* services)
{
    g_testServices = services;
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
