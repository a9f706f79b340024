// Natively the service tests run on the fake manager only.
#include "service_test_backend.h"

std::vector<std::string> ServiceBackendNames()
{
    return {"fake"};
}

std::unique_ptr<ServiceTestBackend> MakeServiceBackend(const std::string&)
{
    return MakeFakeServiceBackend();
}
