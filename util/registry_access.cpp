#include "util/registry_access.h"

#include "util/platform_seam.h"

#include <utility>

namespace {

PlatformSeam<IRegistry> g_registry(PlatformRegistry);

// A value that keeps growing between the size query and the read is given up after this many
// tries rather than looped on.
constexpr int kWholeValueAttempts = 4;
}  // namespace

std::wstring RegistryRootName(RegistryRoot root)
{
    return root == RegistryRoot::kCurrentUser ? L"HKEY_CURRENT_USER" : L"HKEY_LOCAL_MACHINE";
}

IRegistry& Registry()
{
    return g_registry.Get();
}

void SetRegistryForTesting(IRegistry* registry)
{
    g_registry.Use(registry);
}

long QueryWholeValue(IRegistry& registry, RegistryKey key, const std::wstring& name, RegistryRawValue* value,
                     std::uint32_t firstBufferSize)
{
    std::vector<std::uint8_t> buffer(firstBufferSize);
    long result = kErrorMoreData;
    for (int attempt = 0; attempt < kWholeValueAttempts && result == kErrorMoreData; ++attempt) {
        std::uint32_t type = kRegNone;
        std::uint32_t size = static_cast<std::uint32_t>(buffer.size());
        // A zero-byte buffer must still be a buffer, or the query only reports the size.
        std::uint8_t spare = 0;
        result = registry.QueryValue(key, name, &type, buffer.empty() ? &spare : buffer.data(), &size);
        if (result == kErrorSuccess) {
            buffer.resize(size);
            value->type = type;
            value->data = std::move(buffer);
        } else if (result == kErrorMoreData) {
            value->type = type;
            buffer.assign(size, 0);
        }
    }
    return result;
}

std::wstring FirstMissingKey(IRegistry& registry, RegistryRoot root, const std::wstring& path)
{
    std::size_t end = 0;
    while (end != std::wstring::npos) {
        end = path.find(L'\\', end + 1);
        const std::wstring prefix = path.substr(0, end);
        ScopedRegistryKey key;
        const long result = key.OpenExisting(registry, root, prefix);
        if (result == kErrorFileNotFound) {
            return prefix;
        }
        if (result != kErrorSuccess) {
            return std::wstring();
        }
    }
    return std::wstring();
}
