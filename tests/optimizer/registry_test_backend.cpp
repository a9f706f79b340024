/*
 * Supplies the in-memory backend and the helpers that the registry tests share on every backend.
 * ScratchKey turns the running test's name into a key path, WriteRaw stores bytes at a path, and
 * ReadRaw fetches them back through the same IRegistry interface. The byte builders produce the
 * data to store or to compare with.
 */
#include "registry_test_backend.h"

#include "optimizer/registry_value.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class MemoryBackend : public RegistryTestBackend {
public:
    IRegistry& Registry() override { return registry_; }
    MemoryRegistry* Memory() override { return &registry_; }
    bool KeyExists(RegistryRoot root, const std::wstring& path) override { return registry_.KeyExists(root, path); }
    // Nothing to delete, because each backend object owns its own MemoryRegistry.
    void RemoveTree(RegistryRoot, const std::wstring&) override {}

private:
    MemoryRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryTestBackend> MakeMemoryBackend()
{
    return std::make_unique<MemoryBackend>();
}

std::wstring ScratchKey(RegistryRoot root)
{
    // GoogleTest returns null here when no test is running, so call this from a test body or from
    // SetUp.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // Parameterized names hold slashes: suite "Backend/S" and test "T/memory" give
    // "Backend_S_T_memory".
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::wstring base = root == RegistryRoot::kLocalMachine ? L"SOFTWARE\\QXRegistryTest\\" : L"Software\\QXRegistryTest\\";
    return base + std::wstring(name.begin(), name.end());
}

std::optional<RegistryRawValue> ReadRaw(IRegistry& registry, RegistryRoot root, const std::wstring& path,
                                        const std::wstring& name)
{
    ScopedRegistryKey key;
    if (key.Create(registry, root, path) != kErrorSuccess) {
        ADD_FAILURE() << "cannot open the key";
        return std::nullopt;
    }
    // A key that cannot be had fails the test, while a value that cannot be read just gives
    // nullopt.
    RegistryRawValue raw;
    if (QueryWholeValue(registry, key.Get(), name, &raw) != kErrorSuccess) {
        return std::nullopt;
    }
    return raw;
}

void WriteRaw(IRegistry& registry, RegistryRoot root, const std::wstring& path, const std::wstring& name,
              std::uint32_t type, const std::vector<std::uint8_t>& data)
{
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(registry, root, path), kErrorSuccess);
    // data() of an empty vector may be null, so a spare byte supplies a valid pointer while the
    // size passed stays 0.
    const std::uint8_t spare = 0;
    ASSERT_EQ(registry.SetValue(key.Get(), name, type, data.empty() ? &spare : data.data(),
                                static_cast<std::uint32_t>(data.size())),
              kErrorSuccess);
}

std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text)
{
    return EncodeUtf16Le(text);
}

std::vector<std::uint8_t> TextBytes(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes = EncodeUtf16Le(text);
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> DwordBytes(std::uint32_t number)
{
    // Lowest byte first: 0x01020304 gives 4, 3, 2, 1.
    return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

std::string HandleText(RegistryKey key)
{
    std::ostringstream text;
    text << reinterpret_cast<const void*>(key);
    return text.str();
}
