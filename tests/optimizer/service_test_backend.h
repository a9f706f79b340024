#pragma once
// The service managers the service tests run on: the fake everywhere, and under Wine also the
// real manager of the test prefix, with services the backend installs and removes again.
#include "optimizer/fake_service_control.h"
#include "optimizer/service_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ServiceTestBackend {
public:
    virtual ~ServiceTestBackend() = default;
    virtual IServiceControl& Services() = 0;
    // Null for the real manager: tests that inject failures need the fake.
    virtual FakeServiceControl* Fake() { return nullptr; }
    // Installs a service (binary C:\windows\system32\notepad.exe) and returns its key name.
    virtual std::wstring Install(const std::wstring& displayName, std::uint32_t startType) = 0;
    // Read past the seam where there is one to pass.
    virtual std::uint32_t StartTypeOf(const std::wstring& keyName) = 0;
};

// "fake", and under Wine "wine" (service_test_backend_win.cpp, _posix.cpp).
std::vector<std::string> ServiceBackendNames();
std::unique_ptr<ServiceTestBackend> MakeServiceBackend(const std::string& name);
std::unique_ptr<ServiceTestBackend> MakeFakeServiceBackend();

class ServiceBackendTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { backend_ = MakeServiceBackend(GetParam()); }
    void TearDown() override { backend_.reset(); }
    IServiceControl& Services() { return backend_->Services(); }

    std::unique_ptr<ServiceTestBackend> backend_;
};

#define INSTANTIATE_ON_SERVICE_BACKENDS(Suite)                                                    \
    INSTANTIATE_TEST_SUITE_P(Backend, Suite, testing::ValuesIn(ServiceBackendNames()),            \
                             [](const testing::TestParamInfo<std::string>& info) { return info.param; })
