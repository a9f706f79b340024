// Under Wine the service tests also run on the real manager of the test prefix. Wine has none
// of the services the optimiser looks for, so the backend installs stand-ins under key names
// of its own and deletes them again; a stand-in left by an aborted run is deleted first.
#include "service_test_backend.h"

#include "util/scoped_handle_win.h"

#include <windows.h>

namespace {

// Marks a key as the backend's own: Install puts it before each key name, and RemoveLeftOver
// deletes a service only if its key starts with it.
const wchar_t kKeyPrefix[] = L"QXTest";
const wchar_t kStandInBinary[] = L"C:\\windows\\system32\\notepad.exe";

// A service that cannot be opened, such as one that does not exist, is passed over, so callers
// need not check first.
void DeleteByKeyName(SC_HANDLE manager, const std::wstring& keyName)
{
    const ScopedScHandle service(OpenServiceW(manager, keyName.c_str(), DELETE));
    if (service.Get()) {
        DeleteService(service.Get());
    }
}

class WineBackend : public ServiceTestBackend {
public:
    WineBackend() : manager_(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS))
    {
        // ASSERT_NE cannot be used in a constructor, so a failure is recorded and construction
        // goes on with a null manager.
        EXPECT_NE(manager_.Get(), nullptr) << GetLastError();
    }
    ~WineBackend() override
    {
        // The body runs before the members are destroyed, so manager_ can still be used here.
        for (const std::wstring& keyName : installed_) {
            DeleteByKeyName(manager_.Get(), keyName);
        }
    }

    IServiceControl& Services() override { return PlatformServiceControl(); }

    std::wstring Install(const std::wstring& displayName, std::uint32_t startType) override
    {
        // Has to come before CreateServiceW, which refuses a display name that another service
        // already has, even under a different key.
        RemoveLeftOver(displayName);
        std::wstring keyName = kKeyPrefix;
        for (wchar_t c : displayName) {
            if (c != L' ') {
                keyName.push_back(c);
            }
        }
        DeleteByKeyName(manager_.Get(), keyName);
        const ScopedScHandle service(CreateServiceW(manager_.Get(), keyName.c_str(), displayName.c_str(),
                                                    SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, startType,
                                                    SERVICE_ERROR_NORMAL, kStandInBinary, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr));
        EXPECT_NE(service.Get(), nullptr) << "CreateServiceW " << GetLastError();
        installed_.push_back(keyName);
        return keyName;
    }

    std::uint32_t StartTypeOf(const std::wstring& keyName) override
    {
        const ScopedScHandle service(OpenServiceW(manager_.Get(), keyName.c_str(), SERVICE_QUERY_CONFIG));
        DWORD needed = 0;
        // Called without a buffer only to learn the size in bytes, which it puts in needed.
        QueryServiceConfigW(service.Get(), nullptr, 0, &needed);
        // Elements of the structure's own type give the buffer its alignment; the strings follow
        // in the same block. The division rounds down, so one is added: with a 64-byte structure
        // and needed at 200, 200 / 64 + 1 = 4 elements, or 256 bytes. There is one element even if
        // needed stays 0.
        std::vector<QUERY_SERVICE_CONFIGW> buffer(needed / sizeof(QUERY_SERVICE_CONFIGW) + 1);
        if (!QueryServiceConfigW(service.Get(), buffer.data(),
                                 static_cast<DWORD>(buffer.size() * sizeof(QUERY_SERVICE_CONFIGW)), &needed)) {
            ADD_FAILURE() << "QueryServiceConfigW " << GetLastError();
            return 0xFFFFFFFF;
        }
        return buffer[0].dwStartType;
    }

private:
    void RemoveLeftOver(const std::wstring& displayName)
    {
        wchar_t keyName[300] = {};
        DWORD size = 300;
        // rfind from position 0 can match only at the start, so a service of the same display name
        // under a foreign key is left alone.
        if (GetServiceKeyNameW(manager_.Get(), displayName.c_str(), keyName, &size) &&
            std::wstring(keyName).rfind(kKeyPrefix, 0) == 0) {
            DeleteByKeyName(manager_.Get(), keyName);
        }
    }

    ScopedScHandle manager_;
    std::vector<std::wstring> installed_;
};

}  // namespace

std::vector<std::string> ServiceBackendNames()
{
    return {"fake", "wine"};
}

std::unique_ptr<ServiceTestBackend> MakeServiceBackend(const std::string& name)
{
    if (name == "wine") {
        return std::make_unique<WineBackend>();
    }
    return MakeFakeServiceBackend();
}
