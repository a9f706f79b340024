/*
 * Puts process-wide test replacements in place before each test and takes them away after it, so
 * that code reaching for the registry, services, drives, disks or clock meets the members below. A
 * test stores its starting state with Put, then calls Init, then reads results from the dialog,
 * the registry or the log. State stored after Init is not what that Init saw. The engine has to be
 * gone before the replacements are, which the destructor sees to.
 */
#pragma once
// An optimiser engine over an in-memory registry, a fake service manager, chosen fixed drives
// and disks, a fixed clock and an in-memory dialog, in a folder of its own for the log.
#include "dialog_fake.h"
#include "disk_cache_fake_device.h"
#include "drive/disk_discovery.h"
#include "engine_scoped_directory.h"
#include "engine_value_printer.h"
#include "folder_access_fake.h"
#include "optimizer/fake_service_control.h"
#include "optimizer/fixed_drives.h"
#include "util/memory_registry.h"
#include "optimizer/registry_value.h"
#include "optimizer/setting_for_ssd.h"
#include "util/clock.h"
#include "util/program_locale.h"
#include "util/text_convert.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>


constexpr WindowsVersion kWindowsXp{5, 1, true};
constexpr WindowsVersion kWindows7{6, 1, true};

constexpr wchar_t kMemoryKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr wchar_t kPrefetchKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
constexpr wchar_t kFsKey[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
constexpr wchar_t kSystemEnvKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr wchar_t kBootKey[] = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";

class EngineFixture : public testing::Test {
public:
    EngineFixture()
    {
        SetProgramLocale();
        SetRegistryForTesting(&registry);
        SetServiceControlForTesting(&services);
        SetFolderAccessForTesting(&folders);
        const FixedDriveReport drives{(1u << 2) | (1u << 3), (1u << 2) | (1u << 3)};  // C: D:
        SetFixedDrivesForTesting(&drives);
        // The lambda reads the member at the moment of the call, so a test may fill disks at any
        // point before Init.
        UseDiskSource([this](std::vector<DiskInfo>& list) {
            list = disks;
            return true;
        });
        UseDeviceIo(&device);
        SetClockForTesting(boost::posix_time::time_from_string("2009-06-14 21:03:07"));
        PutPagingFiles({L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys 0 0"});
        Put(RegistryRoot::kLocalMachine, kSystemEnvKey, L"TEMP", std::wstring(L"%SystemRoot%\\TEMP"));
        Put(RegistryRoot::kLocalMachine, kSystemEnvKey, L"TMP", std::wstring(L"%SystemRoot%\\TEMP"));
        Put(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", std::wstring(L"C:\\users\\me\\Temp"));
        Put(RegistryRoot::kCurrentUser, L"Environment", L"TMP", std::wstring(L"C:\\users\\me\\Temp"));
        // Start type 2 is automatic and 3 is manual, so the combo boxes should select items 0, 0
        // and 1.
        services.AddService(L"CiSvc", L"Indexing Service", 2);
        services.AddService(L"WSearch", L"Windows Search", 2);
        services.AddService(L"SysMain", L"Superfetch", 3);
    }

    ~EngineFixture() override
    {
        // The engine closes its registry keys and service handles as it goes, so this must run
        // while the registry and service fakes are still installed.
        engine.reset();
        SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
        UseDeviceIo(nullptr);
        UseDiskSource(DiskSource());
        SetFixedDrivesForTesting(nullptr);
        SetServiceControlForTesting(nullptr);
        SetFolderAccessForTesting(nullptr);
        SetRegistryForTesting(nullptr);
    }

    // Each call builds a new engine on the current dialog, so a test may replace dialog first.
    bool Init(const WindowsVersion& version = kWindows7)
    {
        engine = std::make_unique<CSettingForSSD>(version);
        return engine->Init(dialog);
    }

    // Goes through PutRaw, which SetCount does not count; a test can therefore expect a count of 0
    // after preparing values here.
    void Put(RegistryRoot root, const std::wstring& key, const std::wstring& name, const RegistryValue& value)
    {
        const EncodedRegistryValue encoded = EncodeRegistryValue(value);
        registry.PutRaw(root, key, name, encoded.type, encoded.data);
    }
    void PutPagingFiles(const std::vector<std::wstring>& entries)
    {
        Put(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", entries);
    }

    // The value now stored, decoded; none when it is missing.
    std::optional<RegistryValue> Get(RegistryRoot root, const std::wstring& key, const std::wstring& name) const
    {
        const std::optional<RegistryRawValue> raw = registry.GetRaw(root, key, name);
        if (!raw) {
            return std::nullopt;
        }
        RegistryValue value;
        DecodeRegistryValue(raw->type, raw->data, &value);
        return value;
    }
    std::optional<std::uint32_t> TypeOf(RegistryRoot root, const std::wstring& key, const std::wstring& name) const
    {
        const std::optional<RegistryRawValue> raw = registry.GetRaw(root, key, name);
        return raw ? std::optional<std::uint32_t>(raw->type) : std::nullopt;
    }
    // Dereferences without a check, so PagingFiles must be present; the constructor stores one.
    RegistryValue PagingFiles() const { return *Get(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"); }

    std::string Log() const { return folder.Read("QXOptimizer_log.txt"); }
    // The log written since the last call.
    std::string NewLog()
    {
        const std::string all = Log();
        // The min keeps substr from throwing if the log became shorter: with 100 characters seen
        // and 130 now, the last 30 come back; with only 40 now, the result is empty.
        const std::string added = all.substr(std::min(logSeen_, all.size()));
        logSeen_ = all.size();
        return added;
    }

    // Declared first, so the folder exists before the other members are built and is removed after
    // they are destroyed.
    ScopedCurrentDirectory folder;
    MemoryRegistry registry;
    FakeServiceControl services;
    FakeFolderAccess folders;
    FakeCacheDisks device;
    std::vector<DiskInfo> disks;
    std::shared_ptr<FakeOptimizerDialog> dialog = std::make_shared<FakeOptimizerDialog>();
    std::unique_ptr<CSettingForSSD> engine;

private:
    std::size_t logSeen_ = 0;
};
