#pragma once
// The registries the registry tests run on: the in-memory one everywhere, and under Wine also
// the real registry of the test prefix, so one test body checks both.
#include "util/memory_registry.h"
#include "util/registry_access.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RegistryTestBackend {
public:
    virtual ~RegistryTestBackend() = default;
    virtual IRegistry& Registry() = 0;
    // Null for the real registry: tests that inject failures need the in-memory one.
    virtual MemoryRegistry* Memory() { return nullptr; }
    virtual bool KeyExists(RegistryRoot root, const std::wstring& path) = 0;
    // Removes a key and everything below it (the real backend cleans up after each test).
    virtual void RemoveTree(RegistryRoot root, const std::wstring& path) = 0;
};

// "memory", and under Wine "wine" (registry_test_backend_win.cpp, _posix.cpp).
std::vector<std::string> RegistryBackendNames();
std::unique_ptr<RegistryTestBackend> MakeRegistryBackend(const std::string& name);
std::unique_ptr<RegistryTestBackend> MakeMemoryBackend();

// A key only the running test uses, below HKEY_LOCAL_MACHINE\SOFTWARE or HKEY_CURRENT_USER\Software.
std::wstring ScratchKey(RegistryRoot root);

// Through the seam, so they work on every backend.
std::optional<RegistryRawValue> ReadRaw(IRegistry& registry, RegistryRoot root, const std::wstring& path,
                                        const std::wstring& name);
void WriteRaw(IRegistry& registry, RegistryRoot root, const std::wstring& path, const std::wstring& name,
              std::uint32_t type, const std::vector<std::uint8_t>& data);

std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text);  // no terminator
std::vector<std::uint8_t> TextBytes(const std::wstring& text);   // with its NUL
std::vector<std::uint8_t> DwordBytes(std::uint32_t number);

// How the setting objects print a key handle in their debug lines.
std::string HandleText(RegistryKey key);

#include <gtest/gtest.h>

// One test body per backend; each test has its own scratch keys, removed before and after.
class RegistryBackendTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        backend_ = MakeRegistryBackend(GetParam());
        machineScratch_ = ScratchKey(RegistryRoot::kLocalMachine);
        userScratch_ = ScratchKey(RegistryRoot::kCurrentUser);
        RemoveScratch();
    }
    void TearDown() override { RemoveScratch(); }

    IRegistry& Reg() { return backend_->Registry(); }
    MemoryRegistry* Memory() { return backend_->Memory(); }
    // A key path below this test's scratch key under HKEY_LOCAL_MACHINE.
    std::wstring MachineKey(const std::wstring& sub) const { return machineScratch_ + L"\\" + sub; }
    std::wstring UserKey(const std::wstring& sub) const { return userScratch_ + L"\\" + sub; }

    std::unique_ptr<RegistryTestBackend> backend_;

private:
    void RemoveScratch()
    {
        backend_->RemoveTree(RegistryRoot::kLocalMachine, machineScratch_);
        backend_->RemoveTree(RegistryRoot::kCurrentUser, userScratch_);
    }

    std::wstring machineScratch_;
    std::wstring userScratch_;
};

#define INSTANTIATE_ON_REGISTRY_BACKENDS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Backend, Suite, testing::ValuesIn(RegistryBackendNames()),           \
                             [](const testing::TestParamInfo<std::string>& info) { return info.param; })
