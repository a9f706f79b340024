// Natively the registry tests run on the in-memory registry only.
#include "registry_test_backend.h"

std::vector<std::string> RegistryBackendNames()
{
    return {"memory"};
}

std::unique_ptr<RegistryTestBackend> MakeRegistryBackend(const std::string&)
{
    return MakeMemoryBackend();
}
