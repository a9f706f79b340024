// The engine on the real registry and service manager of the test prefix, with Wine set to
// report Windows XP and then Windows 7. A version change is seen by the next process only, so
// the test runs itself again for each version (the RealWindows cases run only in those runs).
#include "dialog_fake.h"
#include "engine_scoped_directory.h"
#include "engine_value_printer.h"
#include "engine_real_registry_win.h"
#include "util/registry_access.h"
#include "optimizer/registry_value.h"
#include "optimizer/setting_for_ssd.h"
#include "optimizer/temp_table.h"
#include "optimizer/tweak_table.h"
#include "service_test_backend.h"
#include "util/program_locale.h"
#include "util/windows_version.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The outer run sets this variable to "winxp" or "win7" before it starts the test program again,
// and the child inherits it with the environment. When it is absent, the RealWindows cases skip
// themselves.
constexpr wchar_t kVersionVariable[] = L"QX_OPTIMIZER_WINVER";

// Gives the exit code of the finished child, or 0xFFFFFFFF after a recorded failure when it could
// not be started. A child still running after the 120 seconds yields STILL_ACTIVE (259), so
// callers that compare with 0 see a failure in that case too.
DWORD RunAndWait(const std::wstring& commandLine)
{
    // CreateProcessW may write into its command line buffer, so it gets a modifiable copy and not
    // the caller's constant string.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name given, the program is the first token of the line, so a path that
    // may hold spaces has to be quoted by the caller. The null environment pointer hands down this
    // process's own variables, including kVersionVariable.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "CreateProcessW " << GetLastError();
        return 0xFFFFFFFF;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::wstring ThisProgram()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// GetEnvironmentVariableW returns 0 for a variable that is not set, which becomes the empty string
// that marks the outer run.
std::wstring VersionOfThisRun()
{
    wchar_t value[32] = {};
    return GetEnvironmentVariableW(kVersionVariable, value, 32) ? value : L"";
}

TEST(WindowsVersions, EngineRunsUnderXpAnd7)
{
    // The filter passed to the children already leaves this test out. The guard also keeps it from
    // starting further processes when the variable was set in some other way.
    if (!VersionOfThisRun().empty()) {
        GTEST_SKIP() << "a run for one version";
    }
    for (const wchar_t* version : {L"winxp", L"win7"}) {
        // Fatal on failure, since a child started after a failed switch would run under the wrong
        // version.
        ASSERT_EQ(RunAndWait(std::wstring(L"winecfg.exe -v ") + version), 0u);
        SetEnvironmentVariableW(kVersionVariable, version);
        // An expectation only, so a failing XP run still lets the Windows 7 run take place.
        EXPECT_EQ(RunAndWait(L"\"" + ThisProgram() + L"\" --gtest_filter=RealWindows*"), 0u) << version;
        // Cleared after each child, so RealWindows cases that run later in this process still
        // skip.
        SetEnvironmentVariableW(kVersionVariable, nullptr);
    }
    // Puts the prefix on Windows 7 whatever version the list above ends with.
    EXPECT_EQ(RunAndWait(L"winecfg.exe -v win7"), 0u);
}

// Each test gets a fresh fixture, with known registry values and three installed services in place
// before the engine is created. Tests change values or services first and then call Init, because
// the engine reads its starting state there.
class RealWindows : public testing::Test {
public:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but TearDown still runs. It then finds
        // three null pointers, on which reset does nothing.
        if (VersionOfThisRun().empty()) {
            GTEST_SKIP() << "runs from WindowsVersions with the version set";
        }
        SetProgramLocale();
        xp = VersionOfThisRun() == L"winxp";
        const WindowsVersion version = GetWindowsVersion();
        // Confirms that the switch made by the outer run reached this process: XP reports 5.1 and
        // Windows 7 reports 6.1, so only the major number differs. A mismatch is fatal and the
        // test body does not run.
        ASSERT_EQ(version.major, xp ? 5u : 6u);
        ASSERT_EQ(version.minor, xp ? 1u : 1u);
        services = MakeServiceBackend("wine");
        // The three services get different start types, so a row that shows another service's
        // state is noticed. The returned names are the ones that appear in the log and below the
        // Services key.
        indexing = services->Install(L"Indexing Service", SERVICE_AUTO_START);
        search = services->Install(L"Windows Search", SERVICE_DEMAND_START);
        superfetch = services->Install(L"Superfetch", SERVICE_DISABLED);
        // Must exist before the first write or removal below, so keep new registry changes after
        // this line.
        backup = std::make_unique<ValueBackup>();
        // Windows keeps the list as REG_MULTI_SZ (a fresh Wine prefix has REG_SZ).
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
        // Removed so that each test starts with these values absent; several expectations and the
        // undo test depend on that.
        for (const wchar_t* name : {L"Enableprefetcher", L"EnableSuperfetch"}) {
            RemoveValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, name);
        }
        RemoveValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation");
        WriteValue(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", std::wstring(L"C:\\users\\qx\\Temp"));
    }
    void TearDown() override
    {
        // The engine goes first, while the registry values and services it was set up with are
        // still there.
        engine.reset();
        backup.reset();
        services.reset();
    }

    // Can be called more than once in a test: each call makes a new engine that reads the registry
    // again and replaces the former one.
    bool Init()
    {
        engine = std::make_unique<CSettingForSSD>();
        return engine->Init(dialog);
    }
    std::string Log() const { return folder.Read("QXOptimizer_log.txt"); }

    bool xp = false;
    ScopedCurrentDirectory folder;
    std::unique_ptr<ServiceTestBackend> services;
    std::wstring indexing, search, superfetch;
    std::unique_ptr<ValueBackup> backup;
    std::shared_ptr<FakeOptimizerDialog> dialog = std::make_shared<FakeOptimizerDialog>();
    std::unique_ptr<CSettingForSSD> engine;
};

TEST_F(RealWindows, InitReadsTheRealSettings)
{
    ASSERT_TRUE(Init()) << (dialog->Messages().empty() ? "" : ToNarrow(dialog->Messages()[0].text));
    // These three rows depend on the version: 40122 is usable on XP only, 40243 and 1003 on
    // Windows 7 only.
    EXPECT_EQ(dialog->IsEnabled(40122), xp);
    EXPECT_EQ(dialog->IsEnabled(40243), !xp);
    EXPECT_EQ(dialog->IsEnabled(1003), !xp);
    EXPECT_FALSE(dialog->IsChecked(40119)) << "absent Enableprefetcher: Windows prefetches";
    EXPECT_EQ(dialog->GetText(40245), L"C:\\users\\qx\\Temp");
    EXPECT_EQ(dialog->Items(1000), (std::vector<std::wstring>{L"C:\\"})) << "Z: is never listed";
    // The two numbers after the path in "C:\pagefile.sys 1024 2048" become the sizes of a custom
    // page file.
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
    // The selected item is the start type less 2: SERVICE_AUTO_START (2) gives 0,
    // SERVICE_DEMAND_START (3) gives 1 and SERVICE_DISABLED (4) gives 2.
    EXPECT_EQ(dialog->GetSelectedItem(1005), 0);
    EXPECT_EQ(dialog->GetSelectedItem(40252), 1);
    EXPECT_EQ(dialog->GetSelectedItem(40241), 2);
    const std::string log = Log();
    EXPECT_NE(log.find("Drive Setup C:\\ OK\r\n"), std::string::npos);
    EXPECT_NE(log.find("Indexing Service/" + ToNarrow(indexing) + " OK\r\n"), std::string::npos);
    EXPECT_NE(log.find("Initialize Succeeded!\r\n"), std::string::npos);
}

TEST_F(RealWindows, UntouchedApplyChangesNothing)
{
    ASSERT_TRUE(Init());
    const auto pagingBefore = ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles");
    const auto tempBefore = ReadValue(RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TEMP");
    EXPECT_TRUE(engine->Apply());
    EXPECT_TRUE(dialog->Messages().empty());
    // Compares the raw bytes, so a rewrite in a different encoding would count as a change.
    EXPECT_EQ(ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, pagingBefore->data);
    EXPECT_EQ(ReadValue(RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TEMP")->data, tempBefore->data);
    // A value that was absent has to stay absent; writing out its default would also be a change.
    EXPECT_FALSE(ReadValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"Enableprefetcher"));
    EXPECT_EQ(services->StartTypeOf(search), static_cast<std::uint32_t>(SERVICE_DEMAND_START));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().extension(), ".reg") << "no undo file";
    }
}

TEST_F(RealWindows, ChangesAreWrittenAndAnUndoFileTakesThemBack)
{
    ASSERT_TRUE(Init());
    const auto tempBefore = ReadValue(RegistryRoot::kCurrentUser, L"Environment", L"TEMP");
    dialog->SetChecked(40119, true);
    dialog->SetChecked(40120, true);
    dialog->SetText(40245, L"%USERPROFILE%\\Temp2");
    // Moves the page file choice from button 40131 to 40129, for which the sizes 1024 2048 are
    // expected to become 0 0.
    dialog->SetChecked(40131, false);
    dialog->SetChecked(40129, true);
    dialog->SelectItem(40252, 2);
    ASSERT_TRUE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Succeeded!");
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"Enableprefetcher"),
              RegistryValue(std::uint32_t{0}));
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation"),
              RegistryValue(std::uint32_t{1}));
    // The new text holds %USERPROFILE%, which Windows expands on reading only when the value is
    // REG_EXPAND_SZ.
    EXPECT_EQ(ReadValue(RegistryRoot::kCurrentUser, L"Environment", L"TEMP")->type, kRegExpandSz);
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"),
              RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 0 0"}));
    EXPECT_EQ(services->StartTypeOf(search), static_cast<std::uint32_t>(SERVICE_DISABLED));
    // The row for this service was not touched, so its start type must survive the apply.
    EXPECT_EQ(services->StartTypeOf(indexing), static_cast<std::uint32_t>(SERVICE_AUTO_START));

    // A second apply writes nothing and says nothing.
    dialog->ClearMessages();
    EXPECT_TRUE(engine->Apply());
    EXPECT_TRUE(dialog->Messages().empty());

    // The undo file, imported by the prefix's regedit, puts every value back.
    std::wstring undo;
    // The file is found by its extension, so the test does not depend on its name.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".reg") {
            undo = entry.path().wstring();
        }
    }
    ASSERT_FALSE(undo.empty());
    // The /s switch keeps regedit from showing its prompts, which would hold the test until the
    // wait runs out.
    ASSERT_EQ(RunAndWait(L"regedit.exe /s \"" + undo + L"\""), 0u);
    // These two values did not exist before the apply, so the undo file has to delete them, not
    // set them to some default.
    EXPECT_FALSE(ReadValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"Enableprefetcher"));
    EXPECT_FALSE(ReadValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation"));
    const auto tempAfter = ReadValue(RegistryRoot::kCurrentUser, L"Environment", L"TEMP");
    ASSERT_TRUE(tempAfter);
    EXPECT_EQ(tempAfter->type, tempBefore->type);
    EXPECT_EQ(tempAfter->data, tempBefore->data);
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"),
              RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"}));
    // Read from the key and not through the service backend, because regedit changes the registry
    // without going through the service manager.
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, L"SYSTEM\\CurrentControlSet\\Services\\" + search, L"Start"),
              RegistryValue(std::uint32_t{SERVICE_DEMAND_START}));
}

TEST_F(RealWindows, TweakOfAnotherTypeIsDisabled)
{
    // A wide string is stored as text, while this row expects a number. Init still succeeds and
    // only the one row is disabled.
    WriteValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation", std::wstring(L"1"));
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsEnabled(40120));
    EXPECT_NE(Log().find("Registry Setting Setup 0  add failed 1 "), std::string::npos);
}

TEST_F(RealWindows, PagingFilesAsWineStoresItStopsInit)
{
    // Unlike a tweak of the wrong type, a page file list stored as a single string makes the whole
    // Init fail, with one message.
    WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", std::wstring(L"C:\\pagefile.sys 27 77"));
    EXPECT_FALSE(Init());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"Paging file setting not found!");
    EXPECT_EQ(dialog->Messages()[0].caption, L"SSDSetting Error");
}

// The registry keeps a REG_MULTI_SZ exactly as written, terminators or not. RegSetValueExW adds
// a NUL when the unit just past the data is one, so the data is given with a unit after it.
void WriteUnterminatedList(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> buffer = data;
    // The unit after the data is 'X' and not NUL. It lies outside the length passed to SetValue,
    // so it is not stored.
    buffer.insert(buffer.end(), {'X', 0});
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(PlatformRegistry(), RegistryRoot::kLocalMachine, kMemoryKey), kErrorSuccess);
    ASSERT_EQ(PlatformRegistry().SetValue(key.Get(), L"PagingFiles", kRegMultiSz, buffer.data(),
                                          static_cast<std::uint32_t>(data.size())),
              kErrorSuccess);
    // Checks the premise of the test: the bytes really were kept without added terminators.
    ASSERT_EQ(ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, data);
}

TEST_F(RealWindows, PagingFilesWithoutTerminatorsIsReadAndWrittenBackTerminated)
{
    const std::vector<std::uint8_t> entry = EncodeUtf16Le(L"C:\\pagefile.sys 1024 2048");
    // Two malformed forms are tried: the 25 characters alone (50 bytes), and the same with one NUL
    // (52 bytes), which ends the string but not the list.
    std::vector<std::uint8_t> oneNul = entry;
    oneNul.insert(oneNul.end(), {0, 0});
    for (const std::vector<std::uint8_t>& stored : {oneNul, entry}) {
        WriteUnterminatedList(stored);
        // A new dialog for each round, so button states and messages of the round before do not
        // carry over.
        dialog = std::make_shared<FakeOptimizerDialog>();
        ASSERT_TRUE(Init()) << (dialog->Messages().empty() ? "" : ToNarrow(dialog->Messages()[0].text));
        EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
        EXPECT_TRUE(engine->Apply());
        EXPECT_EQ(ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, stored) << "untouched";
        dialog->SetChecked(40131, false);
        dialog->SetChecked(40129, true);
        EXPECT_TRUE(engine->Apply());
        // Only a real change rewrites the list, and then it is stored in the full encoding with
        // its terminators.
        EXPECT_EQ(ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data,
                  EncodeRegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 0 0"}).data);
    }
}

TEST_F(RealWindows, MissingServiceDisablesItsRow)
{
    // The old backend is released before the new one is made, which then installs only two of the
    // three services.
    services.reset();  // the stand-ins go
    services = MakeServiceBackend("wine");
    search = services->Install(L"Windows Search", SERVICE_AUTO_START);
    superfetch = services->Install(L"Superfetch", SERVICE_AUTO_START);
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsEnabled(1005));
    // Nothing stands between the slash and the space because no key name was found for the
    // service.
    EXPECT_NE(Log().find("Indexing Service/ ServiceKeyName Failed!\r\n"), std::string::npos);
    EXPECT_TRUE(dialog->IsEnabled(40252));
}

}  // namespace
