#pragma once
// A registry held in memory with the semantics of the Win32 one as IRegistry describes it: keys
// and value names compared without regard to case, values stored as type and bytes exactly as
// given, error codes as the system gives them. Tests can also refuse chosen operations.
#include "util/registry_access.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

class MemoryRegistry : public IRegistry {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;

    long CreateKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) override;
    long OpenKey(RegistryRoot root, const std::wstring& path, RegistryKey* key) override;
    long QueryValue(RegistryKey key, const std::wstring& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
    long SetValue(RegistryKey key, const std::wstring& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
    long DeleteValue(RegistryKey key, const std::wstring& name) override;
    long CloseKey(RegistryKey key) override;

    // Direct access for tests, by root and path (no key needs to be open).
    bool KeyExists(RegistryRoot root, const std::wstring& path) const;
    std::optional<RegistryRawValue> GetRaw(RegistryRoot root, const std::wstring& path,
                                           const std::wstring& name) const;
    // Creates the key when it is missing.
    void PutRaw(RegistryRoot root, const std::wstring& path, const std::wstring& name, std::uint32_t type,
                const std::vector<std::uint8_t>& data);

    // Failure injection: from now on CreateKey and OpenKey of this key path (any root) fail with the error;
    // SetValue (and DeleteValue), or QueryValue, of this value name fails with the error, under
    // the key path given (any root), or under every key when the path is empty.
    void RefuseCreateKey(const std::wstring& path, long error = kErrorAccessDenied);
    void RefuseSetValue(const std::wstring& name, long error = kErrorAccessDenied, const std::wstring& path = L"");
    void RefuseQueryValue(const std::wstring& name, long error = kErrorAccessDenied, const std::wstring& path = L"");

    // Counts for tests: successful SetValue and DeleteValue calls, keys open now.
    int SetCount() const { return setCount_; }
    int DeleteCount() const { return deleteCount_; }
    int OpenKeyCount() const { return static_cast<int>(openKeys_.size()); }

private:
    struct Key;
    Key* FindKey(RegistryKey key) const;
    const Key* FindPath(RegistryRoot root, const std::wstring& path) const;
    Key* MakePath(RegistryRoot root, const std::wstring& path);

    std::map<RegistryRoot, std::unique_ptr<Key>> roots_;
    std::map<RegistryKey, Key*> openKeys_;
    RegistryKey nextKey_ = 0x100;
    using Refusals = std::map<std::pair<std::wstring, std::wstring>, long>;  // folded path, name -> error
    static long RefusalIn(const Refusals& refusals, const Key& key, const std::wstring& name);
    long RefusalOf(const Key& key, const std::wstring& name) const;

    std::map<std::wstring, long> refusedKeys_;  // folded path -> error
    Refusals refusedValues_;
    Refusals refusedQueries_;
    int setCount_ = 0;
    int deleteCount_ = 0;
};
