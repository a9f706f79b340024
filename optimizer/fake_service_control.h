#pragma once
// A service control manager held in memory, with chosen services and start types and chosen
// failures, for native tests of the service step. Display names are found without regard to
// case, as the system does.
#include "optimizer/service_control.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeServiceControl : public IServiceControl {
public:
    FakeServiceControl();
    ~FakeServiceControl() override;

    unsigned long OpenManager(ServiceHandle* manager) override;
    unsigned long GetKeyName(ServiceHandle manager, const std::wstring& displayName, std::wstring* keyName) override;
    unsigned long OpenServiceForChange(ServiceHandle manager, const std::wstring& keyName, ServiceHandle* service) override;
    unsigned long QueryConfig(ServiceHandle service, ServiceConfig* config) override;
    unsigned long ChangeStartType(ServiceHandle service, std::uint32_t startType,
                                  const std::wstring& displayName) override;
    unsigned long Close(ServiceHandle handle) override;

    void AddService(const std::wstring& keyName, const std::wstring& displayName, std::uint32_t startType);
    void RemoveService(const std::wstring& keyName);
    // The start type now configured; kServiceDisabled + 1 for an unknown service.
    std::uint32_t StartTypeOf(const std::wstring& keyName) const;

    // Failure injection: 0 clears. The manager cannot be opened; the service cannot be opened;
    // its configuration cannot be read (every time, or only the next times reads); its change is
    // refused (error 5 as without the right).
    void FailOpenManager(unsigned long error) { managerError_ = error; }
    void FailOpenService(const std::wstring& keyName, unsigned long error);
    void FailQueryConfig(const std::wstring& keyName, unsigned long error, int times = 0);
    void FailChange(const std::wstring& keyName, unsigned long error = kServiceAccessDenied);

    // What happened: every change asked for (key name, start type, display name passed) that
    // succeeded, and the handles open now.
    struct Change {
        std::wstring keyName;
        std::uint32_t startType;
        std::wstring displayName;
    };
    const std::vector<Change>& Changes() const { return changes_; }
    int OpenHandleCount() const { return static_cast<int>(handles_.size()); }

private:
    struct Service {
        std::wstring keyName;
        std::wstring displayName;
        std::uint32_t startType = kServiceDemandStart;
        unsigned long openError = 0;
        unsigned long queryError = 0;
        int queryFailures = 0;  // reads left to fail; 0: every read
        unsigned long changeError = 0;
    };
    Service* FindByKey(const std::wstring& keyName);
    const Service* FindByKey(const std::wstring& keyName) const;
    Service* ServiceOf(ServiceHandle handle);

    std::vector<Service> services_;
    std::map<ServiceHandle, std::wstring> handles_;  // handle -> key name (empty: a manager)
    ServiceHandle nextHandle_ = 0x200;
    unsigned long managerError_ = 0;
    std::vector<Change> changes_;
};
