// The real registry: each operation forwards to its Win32 function.
#include "util/registry_access.h"

#include <windows.h>

// SetValue and QueryValue pass type numbers through without translating them, so the build must
// stop if one differs from the system's.
static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegBinary == REG_BINARY &&
                  kRegDword == REG_DWORD && kRegMultiSz == REG_MULTI_SZ,
              "value types are the system's");
// Results are likewise returned untranslated, and callers compare them with these constants.
static_assert(kErrorSuccess == ERROR_SUCCESS && kErrorFileNotFound == ERROR_FILE_NOT_FOUND &&
                  kErrorAccessDenied == ERROR_ACCESS_DENIED && kErrorInvalidHandle == ERROR_INVALID_HANDLE &&
                  kErrorInvalidParameter == ERROR_INVALID_PARAMETER && kErrorMoreData == ERROR_MORE_DATA,
              "error codes are the system's");
static_assert((KEY_ALL_ACCESS | KEY_WOW64_64KEY) == 0xF013F, "all access in the 64-bit view");

namespace {

// A RegistryKey holds the system handle's bits in an integer wide enough for a pointer, so the
// conversion loses nothing either way and the shared header needs no windows.h.
HKEY ToHkey(RegistryKey key)
{
    return reinterpret_cast<HKEY>(key);
}

HKEY RootKey(RegistryRoot root)
{
    // Every root other than kCurrentUser is taken as the local machine, so a root added to the
    // enum needs its own case here.
    return root == RegistryRoot::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

class WinRegistry : public IRegistry {
public:
    long CreateKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) override
    {
        // The handle goes into a local first, so the caller's key is left untouched on failure, as
        // IRegistry promises.
        HKEY opened = nullptr;
        const LONG result = RegCreateKeyExW(RootKey(root), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &opened, nullptr);
        if (result == ERROR_SUCCESS) {
            *key = reinterpret_cast<RegistryKey>(opened);
        }
        return result;
    }

    long OpenKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) override
    {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExW(RootKey(root), path.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &opened);
        if (result == ERROR_SUCCESS) {
            *key = reinterpret_cast<RegistryKey>(opened);
        }
        return result;
    }

    long QueryValue(RegistryKey key, const std::wstring& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override
    {
        // Locals stand between because DWORD and std::uint32_t are different types, whose pointers
        // do not convert. The size goes in as the buffer's capacity and comes back as the count
        // stored or needed, so it is copied back on kErrorMoreData too.
        DWORD readType = REG_NONE;
        DWORD readSize = size ? *size : 0;
        const LONG result =
            RegQueryValueExW(ToHkey(key), name.c_str(), nullptr, &readType, data, size ? &readSize : nullptr);
        if (type) {
            *type = readType;
        }
        if (size) {
            *size = readSize;
        }
        return result;
    }

    long SetValue(RegistryKey key, const std::wstring& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override
    {
        return RegSetValueExW(ToHkey(key), name.c_str(), 0, type, data, size);
    }

    long DeleteValue(RegistryKey key, const std::wstring& name) override
    {
        return RegDeleteValueW(ToHkey(key), name.c_str());
    }

    long CloseKey(RegistryKey key) override { return RegCloseKey(ToHkey(key)); }
};

}  // namespace

IRegistry& PlatformRegistry()
{
    // Built on the first call and kept until the program ends, so the reference stays good; the
    // object has no state of its own.
    static WinRegistry registry;
    return registry;
}
