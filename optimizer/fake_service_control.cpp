/*
 * Holds services in a vector and open handles in a map, so the service step can run against memory
 * and have its effects checked. A caller opens a manager handle, uses it to turn a display name
 * into a key name and to open that service, then queries or changes it and closes both handles.
 * Each use of a service handle goes from handle to key name to entry. Injected errors are returned
 * before any output or entry is written.
 */
#include "optimizer/fake_service_control.h"

#include "util/text_compare.h"

#include <algorithm>

FakeServiceControl::FakeServiceControl() = default;
FakeServiceControl::~FakeServiceControl() = default;

// The pointer goes into services_, so AddService and RemoveService can invalidate it; use it at
// once and don't keep it. At most one entry can match, since AddService removes an entry with the
// same key name first.
FakeServiceControl::Service* FakeServiceControl::FindByKey(const std::wstring& keyName)
{
    for (Service& service : services_) {
        if (EqualIgnoringCase(service.keyName, keyName)) {
            return &service;
        }
    }
    return nullptr;
}

const FakeServiceControl::Service* FakeServiceControl::FindByKey(const std::wstring& keyName) const
{
    // Casting const away is sound because the other overload only searches and changes no member.
    return const_cast<FakeServiceControl*>(this)->FindByKey(keyName);
}

FakeServiceControl::Service* FakeServiceControl::ServiceOf(ServiceHandle handle)
{
    const auto found = handles_.find(handle);
    // An empty name marks a manager handle, so passing a manager where a service is needed fails
    // just like an unknown handle.
    if (found == handles_.end() || found->second.empty()) {
        return nullptr;
    }
    return FindByKey(found->second);
}

unsigned long FakeServiceControl::OpenManager(ServiceHandle* manager)
{
    if (managerError_ != 0) {
        return managerError_;
    }
    *manager = nextHandle_;
    // Managers and services draw from one counter that closing does not turn back: the first
    // handle is 0x200, the next 0x204. A closed value is therefore not handed out again by the
    // next open.
    handles_[nextHandle_] = std::wstring();
    nextHandle_ += 4;
    return kServiceSuccess;
}

unsigned long FakeServiceControl::GetKeyName(ServiceHandle manager, const std::wstring& displayName,
                                             std::wstring* keyName)
{
    const auto found = handles_.find(manager);
    // Only a manager handle, stored with an empty name, may look up names; a service handle is
    // refused.
    if (found == handles_.end() || !found->second.empty()) {
        return kServiceInvalidHandle;
    }
    // Display names need not be unique here; the entry added earliest wins.
    for (const Service& service : services_) {
        if (EqualIgnoringCase(service.displayName, displayName)) {
            *keyName = service.keyName;
            return kServiceSuccess;
        }
    }
    return kServiceDoesNotExist;
}

unsigned long FakeServiceControl::OpenServiceForChange(ServiceHandle manager, const std::wstring& keyName,
                                                       ServiceHandle* service)
{
    const auto found = handles_.find(manager);
    if (found == handles_.end() || !found->second.empty()) {
        return kServiceInvalidHandle;
    }
    const Service* known = FindByKey(keyName);
    if (!known) {
        return kServiceDoesNotExist;
    }
    // The injected error is looked at after the lookup, so it needs an existing service, and no
    // handle is created when it is returned.
    if (known->openError != 0) {
        return known->openError;
    }
    *service = nextHandle_;
    // Stores the key name as it was registered, not as the caller spelled it. Holding a name
    // instead of a pointer keeps the handle usable when services_ moves its entries.
    handles_[nextHandle_] = known->keyName;
    nextHandle_ += 4;
    return kServiceSuccess;
}

unsigned long FakeServiceControl::QueryConfig(ServiceHandle handle, ServiceConfig* config)
{
    Service* service = ServiceOf(handle);
    if (!service) {
        return kServiceInvalidHandle;
    }
    if (service->queryError != 0) {
        // Copied before the countdown, which may clear queryError; otherwise the last failing read
        // would return 0, a success. With queryFailures 2, the first read leaves 1, the second
        // leaves 0 and clears the error, and the third succeeds. A count that starts at 0 skips
        // the decrement, so the error stays.
        const unsigned long error = service->queryError;
        if (service->queryFailures > 0 && --service->queryFailures == 0) {
            service->queryError = 0;
        }
        return error;
    }
    // Start type and display name come from the entry; the other values set here are the same for
    // every service.
    ServiceConfig read;
    read.serviceType = 0x10;  // SERVICE_WIN32_OWN_PROCESS
    read.startType = service->startType;
    read.errorControl = 1;  // SERVICE_ERROR_NORMAL
    read.binaryPath = L"C:\\windows\\system32\\notepad.exe";
    read.startName = L"LocalSystem";
    read.displayName = service->displayName;
    *config = read;
    return kServiceSuccess;
}

unsigned long FakeServiceControl::ChangeStartType(ServiceHandle handle, std::uint32_t startType,
                                                  const std::wstring& displayName)
{
    Service* service = ServiceOf(handle);
    if (!service) {
        return kServiceInvalidHandle;
    }
    // The injected refusal comes before the range check, so a refused service returns its own
    // error even for a bad start type.
    if (service->changeError != 0) {
        return service->changeError;
    }
    if (startType > kServiceDisabled) {
        return 87;  // ERROR_INVALID_PARAMETER
    }
    service->startType = startType;
    // The passed name replaces the stored one even when only the start type was meant to change,
    // so later GetKeyName calls must use the new name.
    service->displayName = displayName;
    changes_.push_back(Change{service->keyName, startType, displayName});
    return kServiceSuccess;
}

unsigned long FakeServiceControl::Close(ServiceHandle handle)
{
    // Works for both kinds of handle; closing the same one twice gives the invalid handle error
    // the second time.
    return handles_.erase(handle) == 0 ? kServiceInvalidHandle : kServiceSuccess;
}

void FakeServiceControl::AddService(const std::wstring& keyName, const std::wstring& displayName,
                                    std::uint32_t startType)
{
    // Adding a known key name replaces the entry, which also drops its injected errors and moves
    // it to the end of the search order.
    RemoveService(keyName);
    Service service;
    service.keyName = keyName;
    service.displayName = displayName;
    service.startType = startType;
    services_.push_back(service);
}

// Open handles stay in handles_ and still count as open. They answer as invalid until a service
// with the same key name is added again.
void FakeServiceControl::RemoveService(const std::wstring& keyName)
{
    services_.erase(std::remove_if(services_.begin(), services_.end(),
                                   [&](const Service& service) { return EqualIgnoringCase(service.keyName, keyName); }),
                    services_.end());
}

std::uint32_t FakeServiceControl::StartTypeOf(const std::wstring& keyName) const
{
    const Service* service = FindByKey(keyName);
    return service ? service->startType : kServiceDisabled + 1;
}

void FakeServiceControl::FailOpenService(const std::wstring& keyName, unsigned long error)
{
    // An unknown key name is ignored without notice, so add the service before injecting a
    // failure.
    if (Service* service = FindByKey(keyName)) {
        service->openError = error;
    }
}

void FakeServiceControl::FailQueryConfig(const std::wstring& keyName, unsigned long error, int times)
{
    if (Service* service = FindByKey(keyName)) {
        service->queryError = error;
        service->queryFailures = times;
    }
}

void FakeServiceControl::FailChange(const std::wstring& keyName, unsigned long error)
{
    if (Service* service = FindByKey(keyName)) {
        service->changeError = error;
    }
}
