#pragma once
// The service control manager as the optimiser uses it: find a service's key name from its
// display name, open it for query and change of its configuration, read the configuration,
// change its start type. The Win32 implementation forwards to OpenSCManagerW, GetServiceKeyNameW,
// OpenServiceW, QueryServiceConfigW, ChangeServiceConfigW and CloseServiceHandle;
// FakeServiceControl (fake_service_control.h) stands in for it in native tests. Every operation
// returns the system's error code (kServiceSuccess on success).
#include "util/scoped_seam_handle.h"

#include <cstdint>
#include <string>

using ServiceHandle = std::uintptr_t;
constexpr ServiceHandle kNoServiceHandle = 0;

// Start types.
constexpr std::uint32_t kServiceBootStart = 0;
constexpr std::uint32_t kServiceSystemStart = 1;
constexpr std::uint32_t kServiceAutoStart = 2;
constexpr std::uint32_t kServiceDemandStart = 3;
constexpr std::uint32_t kServiceDisabled = 4;

// Error codes the callers look at.
constexpr unsigned long kServiceSuccess = 0;
constexpr unsigned long kServiceAccessDenied = 5;
constexpr unsigned long kServiceInvalidHandle = 6;
constexpr unsigned long kServiceInsufficientBuffer = 122;
constexpr unsigned long kServiceDoesNotExist = 1060;

// What QueryServiceConfigW tells of a service.
struct ServiceConfig {
    std::uint32_t serviceType = 0;
    std::uint32_t startType = 0;
    std::uint32_t errorControl = 0;
    std::wstring binaryPath;
    std::wstring loadOrderGroup;
    std::wstring startName;
    std::wstring displayName;
};

class IServiceControl {
public:
    virtual ~IServiceControl() = default;

    // OpenSCManagerW(local machine, default database, SC_MANAGER_CONNECT).
    virtual unsigned long OpenManager(ServiceHandle* manager) = 0;

    // GetServiceKeyNameW, with a buffer as large as the name needs. An unknown display name:
    // kServiceDoesNotExist. *keyName is set only on success.
    virtual unsigned long GetKeyName(ServiceHandle manager, const std::wstring& displayName,
                                     std::wstring* keyName) = 0;

    // OpenServiceW with SERVICE_QUERY_CONFIG | SERVICE_CHANGE_CONFIG.
    virtual unsigned long OpenServiceForChange(ServiceHandle manager, const std::wstring& keyName,
                                      ServiceHandle* service) = 0;

    // QueryServiceConfigW: a first call for the size needed, a second into a zero-filled buffer
    // of that size. *config is set only on success.
    virtual unsigned long QueryConfig(ServiceHandle service, ServiceConfig* config) = 0;

    // ChangeServiceConfigW(service, SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, no binary
    // path, no load order group, no tag, no dependencies, no account, no password, displayName).
    virtual unsigned long ChangeStartType(ServiceHandle service, std::uint32_t startType,
                                          const std::wstring& displayName) = 0;

    // CloseServiceHandle, for the manager and for services.
    virtual unsigned long Close(ServiceHandle handle) = 0;
};

// The program's service control manager: the real one under Windows; natively an empty
// FakeServiceControl (a manager without services).
IServiceControl& ServiceControl();
// The platform's own (service_control_win.cpp, service_control_posix.cpp).
IServiceControl& PlatformServiceControl();

// Tests put their own in place (nullptr restores the program's). Not owned.
void SetServiceControlForTesting(IServiceControl* services);

// Owns one manager or service handle and closes it when it goes; movable, so lists can hold it.
class ScopedServiceHandle
    : public ScopedSeamHandle<IServiceControl, ServiceHandle, &IServiceControl::Close, kNoServiceHandle> {
public:
    using ScopedSeamHandle::ScopedSeamHandle;

    // IServiceControl::OpenManager / OpenServiceForChange into this holder (what it held is closed first).
    unsigned long OpenManager(IServiceControl& services)
    {
        return Take(services, kServiceSuccess, [&](ServiceHandle* manager) { return services.OpenManager(manager); });
    }
    unsigned long OpenServiceForChange(IServiceControl& services, ServiceHandle manager, const std::wstring& keyName)
    {
        return Take(services, kServiceSuccess, [&](ServiceHandle* service) {
            return services.OpenServiceForChange(manager, keyName, service);
        });
    }
};
