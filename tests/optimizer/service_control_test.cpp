// The service seam's semantics on the fake and (under Wine) on the real manager: the fake must
// answer as the system does, or native tests of the service step would prove nothing.
#include "service_test_backend.h"

namespace {

// Runs each test body against the backend named by the test parameter, through the calls that the
// fake and the real manager have in common.
class ServiceControlTest : public ServiceBackendTest {
protected:
    ScopedServiceHandle Manager()
    {
        ScopedServiceHandle manager;
        // An ASSERT would not compile in a function that returns a value. After a failure the
        // caller receives a holder that is not open, and its later calls fail too.
        EXPECT_EQ(manager.OpenManager(Services()), kServiceSuccess);
        return manager;
    }
};

TEST_P(ServiceControlTest, KeyNamesAreFoundByDisplayName)
{
    // Install decides the key name and returns it, so tests compare with that result and do not
    // assume a fixed name.
    const std::wstring indexing = backend_->Install(L"Indexing Service", kServiceAutoStart);
    const std::wstring search = backend_->Install(L"Windows Search", kServiceDemandStart);
    const ScopedServiceHandle manager = Manager();
    std::wstring keyName;
    EXPECT_EQ(Services().GetKeyName(manager.Get(), L"Indexing Service", &keyName), kServiceSuccess);
    EXPECT_EQ(keyName, indexing);
    EXPECT_EQ(Services().GetKeyName(manager.Get(), L"windows search", &keyName), kServiceSuccess)
        << "display names are compared without regard to case";
    EXPECT_EQ(keyName, search);

    // The marker shows that a failed lookup leaves the output alone; without it the earlier result
    // would still be there and prove nothing.
    keyName = L"untouched";
    EXPECT_EQ(Services().GetKeyName(manager.Get(), L"Superfetch", &keyName), kServiceDoesNotExist);
    EXPECT_EQ(keyName, L"untouched");
}

TEST_P(ServiceControlTest, ConfigurationShowsEachStartType)
{
    const ScopedServiceHandle manager = Manager();
    for (std::uint32_t startType : {kServiceAutoStart, kServiceDemandStart, kServiceDisabled}) {
        // The same display name is installed on each pass, so the service is opened by the key
        // name just returned, not looked up by display name.
        const std::wstring keyName = backend_->Install(L"Superfetch", startType);
        ScopedServiceHandle service;
        ASSERT_EQ(service.OpenServiceForChange(Services(), manager.Get(), keyName), kServiceSuccess);
        ServiceConfig config;
        ASSERT_EQ(Services().QueryConfig(service.Get(), &config), kServiceSuccess);
        EXPECT_EQ(config.startType, startType);
        EXPECT_EQ(config.displayName, L"Superfetch");
        EXPECT_EQ(config.binaryPath, L"C:\\windows\\system32\\notepad.exe");
    }
}

TEST_P(ServiceControlTest, ChangeSetsTheStartTypeAndNothingElse)
{
    const std::wstring keyName = backend_->Install(L"Windows Search", kServiceAutoStart);
    const ScopedServiceHandle manager = Manager();
    ScopedServiceHandle service;
    ASSERT_EQ(service.OpenServiceForChange(Services(), manager.Get(), keyName), kServiceSuccess);
    ServiceConfig before;
    ASSERT_EQ(Services().QueryConfig(service.Get(), &before), kServiceSuccess);

    // The call takes a display name along with the start type, so the one just read is passed back
    // to keep it as it was.
    ASSERT_EQ(Services().ChangeStartType(service.Get(), kServiceDemandStart, before.displayName), kServiceSuccess);
    ServiceConfig after;
    ASSERT_EQ(Services().QueryConfig(service.Get(), &after), kServiceSuccess);
    EXPECT_EQ(after.startType, kServiceDemandStart);
    // Asks the backend as well as the seam, so the new start type is confirmed by a second route.
    EXPECT_EQ(backend_->StartTypeOf(keyName), kServiceDemandStart);
    EXPECT_EQ(after.serviceType, before.serviceType);
    EXPECT_EQ(after.errorControl, before.errorControl);
    EXPECT_EQ(after.binaryPath, before.binaryPath);
    EXPECT_EQ(after.startName, before.startName);
    EXPECT_EQ(after.displayName, L"Windows Search");
}

TEST_P(ServiceControlTest, UnknownKeyNameCannotBeOpened)
{
    const ScopedServiceHandle manager = Manager();
    ScopedServiceHandle service;
    EXPECT_EQ(service.OpenServiceForChange(Services(), manager.Get(), L"QXTestNoSuchService"), kServiceDoesNotExist);
    // A failed open must leave the holder closed.
    EXPECT_FALSE(service.IsOpen());
}

// Without an instantiation GoogleTest would run none of the TEST_P bodies above.
INSTANTIATE_ON_SERVICE_BACKENDS(ServiceControlTest);

TEST(FakeServiceControl, HandlesAreClosedByTheirHolders)
{
    FakeServiceControl services;
    services.AddService(L"WSearch", L"Windows Search", kServiceAutoStart);
    {
        ScopedServiceHandle manager;
        ASSERT_EQ(manager.OpenManager(services), kServiceSuccess);
        std::vector<ScopedServiceHandle> held;
        held.emplace_back();
        ASSERT_EQ(held.back().OpenServiceForChange(services, manager.Get(), L"WSearch"), kServiceSuccess);
        // Moving must empty the source, or two holders would close the same handle. Growing the
        // vector may move the first holder as well.
        held.emplace_back(std::move(held.back()));  // moved holders close once
        // One manager and one service: the emptied holder still sits in the vector but owns
        // nothing.
        EXPECT_EQ(services.OpenHandleCount(), 2);
    }
    // Leaving the block destroys the vector before the manager holder, so the service handle is
    // closed first.
    EXPECT_EQ(services.OpenHandleCount(), 0);
}

TEST(FakeServiceControl, InjectedFailuresComeBackAsTheSystemsCodes)
{
    FakeServiceControl services;
    services.AddService(L"CiSvc", L"Indexing Service", kServiceAutoStart);
    services.AddService(L"WSearch", L"Windows Search", kServiceAutoStart);
    services.AddService(L"SysMain", L"Superfetch", kServiceAutoStart);
    // Each service fails at a different step: opening, querying, changing. The steps before the
    // injected one still succeed, which is why WSearch and SysMain can be opened below.
    services.FailOpenService(L"CiSvc", kServiceAccessDenied);
    services.FailQueryConfig(L"WSearch", 1234);
    services.FailChange(L"SysMain");

    ScopedServiceHandle manager;
    ASSERT_EQ(manager.OpenManager(services), kServiceSuccess);
    ScopedServiceHandle indexing;
    EXPECT_EQ(indexing.OpenServiceForChange(services, manager.Get(), L"CiSvc"), kServiceAccessDenied);
    ScopedServiceHandle search;
    ASSERT_EQ(search.OpenServiceForChange(services, manager.Get(), L"WSearch"), kServiceSuccess);
    ServiceConfig config;
    // An arbitrary code has to come back unchanged, so callers see the injected number itself and
    // not a general failure.
    EXPECT_EQ(services.QueryConfig(search.Get(), &config), 1234u);
    ScopedServiceHandle superfetch;
    ASSERT_EQ(superfetch.OpenServiceForChange(services, manager.Get(), L"SysMain"), kServiceSuccess);
    EXPECT_EQ(services.ChangeStartType(superfetch.Get(), kServiceDisabled, L"Superfetch"), kServiceAccessDenied);
    // A refused change must have no effect: the start type stays as it was and no change is
    // recorded.
    EXPECT_EQ(services.StartTypeOf(L"SysMain"), kServiceAutoStart);
    EXPECT_TRUE(services.Changes().empty());

    // Set only now, because the steps above need a manager that opened.
    services.FailOpenManager(kServiceAccessDenied);
    ScopedServiceHandle refused;
    EXPECT_EQ(refused.OpenManager(services), kServiceAccessDenied);
    EXPECT_FALSE(refused.IsOpen());
}

TEST(FakeServiceControl, ChangesAreRecorded)
{
    FakeServiceControl services;
    services.AddService(L"SysMain", L"Superfetch", kServiceAutoStart);
    ScopedServiceHandle manager;
    manager.OpenManager(services);
    ScopedServiceHandle service;
    ASSERT_EQ(service.OpenServiceForChange(services, manager.Get(), L"SysMain"), kServiceSuccess);
    ASSERT_EQ(services.ChangeStartType(service.Get(), kServiceDisabled, L"Superfetch"), kServiceSuccess);
    ASSERT_EQ(services.Changes().size(), 1u);
    // The change call receives only a handle, so the fake has to trace it back to the key name it
    // was opened with.
    EXPECT_EQ(services.Changes()[0].keyName, L"SysMain");
    EXPECT_EQ(services.Changes()[0].startType, kServiceDisabled);
    EXPECT_EQ(services.Changes()[0].displayName, L"Superfetch");
}

TEST(ServiceControlDefault, TestsCanPutTheirOwnInPlace)
{
    FakeServiceControl services;
    // ServiceControl() now refers to this local object, so the replacement has to be withdrawn
    // before the test returns, or later tests would reach a destroyed fake. The check in between
    // is an EXPECT, which lets the withdrawal run even when it fails.
    SetServiceControlForTesting(&services);
    EXPECT_EQ(&ServiceControl(), &services);
    // Null brings the platform's implementation back.
    SetServiceControlForTesting(nullptr);
    EXPECT_EQ(&ServiceControl(), &PlatformServiceControl());
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the clean-up test a suite name of its own.
class ServiceBackendCleanUp : public ServiceBackendTest {};

// Tests of the service step elsewhere rely on a manager without the stand-ins of earlier tests.
TEST_P(ServiceBackendCleanUp, InstalledServicesAreGoneWithTheirBackend)
{
    {
        // A second backend beside the fixture's own. The block destroys it before the lookup, so
        // on a manager that both share, its destructor must have removed the service by then.
        const auto other = MakeServiceBackend(GetParam());
        other->Install(L"QX Stand-in", kServiceDisabled);
    }
    ScopedServiceHandle manager;
    ASSERT_EQ(manager.OpenManager(Services()), kServiceSuccess);
    std::wstring keyName;
    // The lookup goes by display name because the key name chosen by Install was not kept.
    EXPECT_EQ(Services().GetKeyName(manager.Get(), L"QX Stand-in", &keyName), kServiceDoesNotExist);
}

INSTANTIATE_ON_SERVICE_BACKENDS(ServiceBackendCleanUp);

}  // namespace
