/*
 * Provides the service backend that lives wholly in memory, on a FakeServiceControl it owns.
 * Install makes a key name from the display name and registers it there, so Services, Fake and
 * StartTypeOf work on the same set of services.
 */
#include "service_test_backend.h"

namespace {

class FakeBackend : public ServiceTestBackend {
public:
    IServiceControl& Services() override { return services_; }
    FakeServiceControl* Fake() override { return &services_; }
    std::wstring Install(const std::wstring& displayName, std::uint32_t startType) override
    {
        // Only spaces are dropped, so "Windows Search" becomes QXTestWindowsSearch.
        std::wstring keyName = L"QXTest";
        for (wchar_t c : displayName) {
            if (c != L' ') {
                keyName.push_back(c);
            }
        }
        services_.AddService(keyName, displayName, startType);
        return keyName;
    }
    std::uint32_t StartTypeOf(const std::wstring& keyName) override { return services_.StartTypeOf(keyName); }

private:
    FakeServiceControl services_;
};

}  // namespace

std::unique_ptr<ServiceTestBackend> MakeFakeServiceBackend()
{
    return std::make_unique<FakeBackend>();
}
