/*
 * Reaches the registry through PlatformRegistry, with a ScopedRegistryKey opened afresh in each
 * helper. A ValueBackup has to be made before the first write of a test and destroyed after the
 * last one, since it knows only the state at its construction. The helpers share no state with it.
 */
#pragma once
// The prefix's real registry for the Wine tests of the optimiser: every value the optimiser may
// change saved before a test and put back after it, and plain reads and writes past the engine.
#include "util/registry_access.h"
#include "optimizer/registry_value.h"
#include "optimizer/temp_table.h"
#include "optimizer/tweak_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

constexpr wchar_t kMemoryKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// Every value the optimiser may change, as it stood before a test, put back after it.
class ValueBackup {
public:
    ValueBackup()
    {
        // Version 5.1 yields the LargeSystemCache row but not EnableSuperfetch, which only later
        // systems get. That one and the text tweak Enable are therefore saved by name below, so
        // the backup is complete whichever version the test runs under.
        for (const DwordTweak& row : DwordTweaksFor(WindowsVersion{5, 1, true})) {
            Save(RegistryRoot::kLocalMachine, row.key, row.value);
        }
        Save(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnableSuperfetch");
        Save(RegistryRoot::kLocalMachine, kBootOptimizeKey, L"Enable");
        for (const TempRow& row : kTempRows) {
            Save(row.root, row.key, row.value);
        }
        Save(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles");
    }
    ~ValueBackup()
    {
        for (const Saved& saved : saved_) {
            ScopedRegistryKey key;
            key.Create(PlatformRegistry(), saved.root, saved.key);
            // An empty optional records that the value was absent, so putting it back means
            // deleting what the test created. Type and bytes are restored raw, without decoding,
            // so unusual data survives unchanged.
            if (saved.value) {
                PlatformRegistry().SetValue(key.Get(), saved.name, saved.value->type, saved.value->data.data(),
                                            static_cast<std::uint32_t>(saved.value->data.size()));
            } else {
                PlatformRegistry().DeleteValue(key.Get(), saved.name);
            }
        }
    }

private:
    struct Saved {
        RegistryRoot root;
        std::wstring key;
        std::wstring name;
        std::optional<RegistryRawValue> value;
    };
    void Save(RegistryRoot root, const std::wstring& path, const std::wstring& name)
    {
        ScopedRegistryKey key;
        key.Create(PlatformRegistry(), root, path);
        RegistryRawValue raw;
        std::optional<RegistryRawValue> value;
        // On failure the optional stays empty, which the destructor turns into a delete.
        if (QueryWholeValue(PlatformRegistry(), key.Get(), name, &raw) == kErrorSuccess) {
            value = raw;
        }
        saved_.push_back({root, path, name, value});
    }
    std::vector<Saved> saved_;
};

// Returns the type and bytes as stored, or nothing when the query fails, so tests can also use it
// to check absence.
inline std::optional<RegistryRawValue> ReadValue(RegistryRoot root, const std::wstring& path, const std::wstring& name)
{
    ScopedRegistryKey key;
    key.Create(PlatformRegistry(), root, path);
    RegistryRawValue raw;
    if (QueryWholeValue(PlatformRegistry(), key.Get(), name, &raw) != kErrorSuccess) {
        return std::nullopt;
    }
    return raw;
}

// The alternative held by the variant decides the registry type, so text must be passed as
// std::wstring and a number as std::uint32_t. A failed ASSERT ends only this helper.
inline void WriteValue(RegistryRoot root, const std::wstring& path, const std::wstring& name, const RegistryValue& value)
{
    const EncodedRegistryValue encoded = EncodeRegistryValue(value);
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(PlatformRegistry(), root, path), kErrorSuccess);
    ASSERT_EQ(PlatformRegistry().SetValue(key.Get(), name, encoded.type, encoded.data.data(),
                                          static_cast<std::uint32_t>(encoded.data.size())),
              kErrorSuccess);
}

inline void RemoveValue(RegistryRoot root, const std::wstring& path, const std::wstring& name)
{
    ScopedRegistryKey key;
    key.Create(PlatformRegistry(), root, path);
    PlatformRegistry().DeleteValue(key.Get(), name);
}

// An absent value gives an empty optional, which compares unequal to any RegistryValue, so a
// comparison fails cleanly without a separate check for presence.
inline std::optional<RegistryValue> Decoded(RegistryRoot root, const std::wstring& path, const std::wstring& name)
{
    const std::optional<RegistryRawValue> raw = ReadValue(root, path, name);
    if (!raw) {
        return std::nullopt;
    }
    RegistryValue value;
    DecodeRegistryValue(raw->type, raw->data, &value);
    return value;
}

