// Under Wine the registry tests also run on the real registry of the test prefix.
#include "registry_test_backend.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

HKEY RootKey(RegistryRoot root)
{
    // Every root other than kCurrentUser maps to HKEY_LOCAL_MACHINE.
    return root == RegistryRoot::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

class WineBackend : public RegistryTestBackend {
public:
    IRegistry& Registry() override { return PlatformRegistry(); }

    bool KeyExists(RegistryRoot root, const std::wstring& path) override
    {
        // Opens for reading only, so the check never creates the key it asks about.
        HKEY key = nullptr;
        if (RegOpenKeyExW(RootKey(root), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    // The result is dropped because the fixture also calls this before a test, when the key
    // normally does not exist.
    void RemoveTree(RegistryRoot root, const std::wstring& path) override { SHDeleteKeyW(RootKey(root), path.c_str()); }
};

}  // namespace

std::vector<std::string> RegistryBackendNames()
{
    // These names also become test name suffixes, so keep them to letters, digits and underscores.
    return {"memory", "wine"};
}

std::unique_ptr<RegistryTestBackend> MakeRegistryBackend(const std::string& name)
{
    if (name == "wine") {
        return std::make_unique<WineBackend>();
    }
    return MakeMemoryBackend();
}
