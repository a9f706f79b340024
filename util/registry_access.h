#pragma once
// The registry as the optimiser's settings and the monitor's logon start use it: create-or-open
// a key below a root (all access, 64-bit view), query a value's type and bytes, set a value,
// delete a value, close. The Win32
// implementation forwards to RegCreateKeyExW, RegQueryValueExW, RegSetValueExW, RegDeleteValueW
// and RegCloseKey; MemoryRegistry (memory_registry.h) has the same semantics for native tests.
// Every operation returns the registry's own error code (kErrorSuccess on success).
#include "util/scoped_seam_handle.h"

#include <cstdint>
#include <string>
#include <vector>

// The predefined root keys; the numbers are those of the Win32 handles.
enum class RegistryRoot : std::uint32_t {
    kCurrentUser = 0x80000001,
    kLocalMachine = 0x80000002,
};

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER", as regedit names them.
std::wstring RegistryRootName(RegistryRoot root);

// An open key; 0 is none.
using RegistryKey = std::uintptr_t;
constexpr RegistryKey kNoRegistryKey = 0;

// Value types.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegMultiSz = 7;

// Error codes the callers look at.
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorInvalidParameter = 87;
constexpr long kErrorMoreData = 234;

class IRegistry {
public:
    virtual ~IRegistry() = default;

    // RegCreateKeyExW(root, path, 0, no class, REG_OPTION_NON_VOLATILE,
    // KEY_ALL_ACCESS | KEY_WOW64_64KEY, no security attributes): opens the key, creating every
    // missing key of the path. *key is set only on success.
    virtual long CreateKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) = 0;

    // RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY): an existing key only; a
    // missing one gives kErrorFileNotFound and creates nothing. *key is set only on success.
    virtual long OpenKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) = 0;

    // RegQueryValueExW. *type (when given) receives the value's type, also when the buffer is
    // too small. With data null, *size receives the byte count. With a buffer of *size bytes
    // that is too small: kErrorMoreData, *size is the byte count needed, the buffer's contents
    // are undefined. A missing value: kErrorFileNotFound.
    virtual long QueryValue(RegistryKey key, const std::wstring& name, std::uint32_t* type,
                            std::uint8_t* data, std::uint32_t* size) = 0;

    // RegSetValueExW: stores the bytes as given (no check of the type against the bytes).
    virtual long SetValue(RegistryKey key, const std::wstring& name, std::uint32_t type,
                          const std::uint8_t* data, std::uint32_t size) = 0;

    // RegDeleteValueW. A missing value: kErrorFileNotFound.
    virtual long DeleteValue(RegistryKey key, const std::wstring& name) = 0;

    // RegCloseKey.
    virtual long CloseKey(RegistryKey key) = 0;
};

// The program's registry: the real one under Windows; natively one MemoryRegistry per process.
IRegistry& Registry();
// The platform's own (registry_access_win.cpp, registry_access_posix.cpp); Registry() gives it
// unless a test put another in place.
IRegistry& PlatformRegistry();

// Tests put their own registry in place (nullptr restores the program's). Not owned.
void SetRegistryForTesting(IRegistry* registry);

// Owns one open key of one registry and closes it when it goes.
class ScopedRegistryKey : public ScopedSeamHandle<IRegistry, RegistryKey, &IRegistry::CloseKey, kNoRegistryKey> {
public:
    using ScopedSeamHandle::ScopedSeamHandle;

    // Creates or opens the key (IRegistry::CreateKey); on failure nothing is held.
    long Create(IRegistry& registry, RegistryRoot root, const std::wstring& path)
    {
        return Take(registry, kErrorSuccess, [&](RegistryKey* key) { return registry.CreateKey(root, path, key); });
    }
    // Opens an existing key (IRegistry::OpenKey); on failure nothing is held.
    long OpenExisting(IRegistry& registry, RegistryRoot root, const std::wstring& path)
    {
        return Take(registry, kErrorSuccess, [&](RegistryKey* key) { return registry.OpenKey(root, path, key); });
    }
};

// The first key of the path, counted from the root, that does not exist yet (creating the path
// would create it and every key below it); empty when the whole path exists or cannot be
// probed.
std::wstring FirstMissingKey(IRegistry& registry, RegistryRoot root, const std::wstring& path);

// A value's type and bytes exactly as stored.
struct RegistryRawValue {
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
};

// Queries a value whole, whatever its size: a first query into a buffer of firstBufferSize
// bytes, then, while the registry answers kErrorMoreData, again with the size it asks for.
// Returns the registry's last error code; *value is filled on success (and only its type when
// the value kept growing: kErrorMoreData after every try).
long QueryWholeValue(IRegistry& registry, RegistryKey key, const std::wstring& name,
                     RegistryRawValue* value, std::uint32_t firstBufferSize = 1000);
