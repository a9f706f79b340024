/*
 * Runs the engine's Init against prepared registry, service and disk states and checks what it
 * leaves in the dialog, the log and the fakes. Init works in the order its log shows: tweaks, temp
 * folders, drives, page files, disks, services. An unreadable tweak costs just its own check box,
 * while a fault in a later step such as the environment key, the page file list or the service
 * manager ends Init with one message box. State is therefore stored before Init is called, and the
 * failure tests share ExpectInitFailure.
 */
#include "engine_fixture.h"
#include "optimizer/system_state.h"
#include "resources/resource.h"
#include "util/ui_language.h"

#include <map>

#include <filesystem>
#include <functional>

namespace {

using EngineInit = EngineFixture;

// The whole text is compared, spaces included. The numbers 0 to 5 are the rows of the tweak table,
// and the double space after "DiskNum: 0" belongs to the expected text when the fixture lists no
// disks.
const char kInitLog7[] =
    "\r\n\r\nSettingForSSD Init: 2009-Jun-14 21:03:07\r\n"
    "Registry Setting Setup 0 1 2 3 4 5 OK\r\n"
    "Temp Folders Setup 0 1 2 3 OK\r\n"
    "Drive Setup C:\\ D:\\ OK\r\n"
    "Pagefile Setup Drive: C:\\pagefile.sys 1024 2048 Drive: D:\\pagefile.sys 0 0 OK\r\n"
    "Disk Setup DiskNum: 0  OK\r\n"
    "Service Setup \r\n"
    "Indexing Service/CiSvc OK\r\n"
    "Windows Search/WSearch OK\r\n"
    "Superfetch/SysMain OK\r\n"
    "Initialize Succeeded!\r\n";

TEST_F(EngineInit, LogLineByLineOnWindows7)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(Log(), kInitLog7);
    EXPECT_TRUE(dialog->Messages().empty());
}

TEST_F(EngineInit, AbsentTweaksShowWhatWindowsDoesAndNothingIsWritten)
{
    ASSERT_TRUE(Init());
    // Without their values Windows prefetches and runs Superfetch: neither shows "disabled".
    for (const int box : {40119, 40243, 40120, 40124, 40126, 40125, 40166, 40122}) {
        EXPECT_FALSE(dialog->IsChecked(box)) << box;
    }
    EXPECT_FALSE(dialog->IsEnabled(40122)) << "no LargeSystemCache on Windows 7";
    EXPECT_TRUE(dialog->IsEnabled(40243));
    EXPECT_TRUE(dialog->IsEnabled(1003));
    // Opening leaves the registry as it was: no key of the table is created.
    for (const wchar_t* key : {kPrefetchKey, kFsKey, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout",
                               kBootKey}) {
        EXPECT_FALSE(registry.KeyExists(RegistryRoot::kLocalMachine, key)) << key;
    }
    EXPECT_FALSE(Get(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher"));
    // The values the fixture stored itself went in through PutRaw and do not count, so 0 means
    // that Init set nothing.
    EXPECT_EQ(registry.SetCount(), 0);
}

// Row 5 of the table is LargeSystemCache here and EnableSuperfetch on Windows 7, which is why the
// log still counts from 0 to 5. Box 1003, the one for letting Windows manage all drives, is
// disabled on this version too.
TEST_F(EngineInit, WindowsXpBindsLargeSystemCacheAndDisablesTheOthers)
{
    Put(RegistryRoot::kLocalMachine, kMemoryKey, L"LargeSystemCache", std::uint32_t{1});
    ASSERT_TRUE(Init(kWindowsXp));
    EXPECT_TRUE(dialog->IsChecked(40122));
    EXPECT_TRUE(dialog->IsEnabled(40122));
    EXPECT_FALSE(dialog->IsEnabled(40243));
    EXPECT_FALSE(dialog->IsEnabled(1003));
    EXPECT_NE(Log().find("Registry Setting Setup 0 1 2 3 4 5 OK\r\n"), std::string::npos);
}

// Each value is compared with the checked and unchecked values of its row. For the prefetcher 3 is
// the unchecked value, for last access 1 is the checked one, and the memory usage row knows 2 and
// 1, so 7 matches neither and the box falls back to its default, unchecked.
TEST_F(EngineInit, StoredValuesGiveTheCheckMarks)
{
    Put(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher", std::uint32_t{3});
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate", std::uint32_t{1});
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsMemoryUsage", std::uint32_t{7});  // neither value
    Put(RegistryRoot::kLocalMachine, kBootKey, L"Enable", std::wstring(L"N"));
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsChecked(40119));
    EXPECT_TRUE(dialog->IsChecked(40124));
    EXPECT_FALSE(dialog->IsChecked(40126));
    EXPECT_TRUE(dialog->IsChecked(40166));
}

// A text is stored where a number belongs and a number where a text belongs. Both boxes are
// disabled, yet Init still succeeds.
TEST_F(EngineInit, TweakOfAnotherTypeIsDisabledAndTheRestGoesOn)
{
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation", std::wstring(L"1"));
    Put(RegistryRoot::kLocalMachine, kBootKey, L"Enable", std::uint32_t{0});
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsEnabled(40120));
    EXPECT_FALSE(dialog->IsEnabled(40166));
    EXPECT_TRUE(dialog->IsEnabled(40124));
    // The failure mark is written before the number of its row: the one between 0 and 1 belongs to
    // row 1, the 8.3 name tweak. The one after 5 belongs to the boot optimisation tweak, which has
    // no number.
    EXPECT_NE(Log().find("Registry Setting Setup 0  add failed 1 2 3 4 5  add failed OK\r\n"), std::string::npos);
}

TEST_F(EngineInit, TweakKeyThatCannotBeOpenedDisablesItsBox)
{
    registry.RefuseCreateKey(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout");
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsEnabled(40125));
    // EnableAutoLayout is row 4, so its mark stands just before the 4.
    EXPECT_NE(Log().find("3  add failed 4 5 OK"), std::string::npos);
}

// The fields show the text as stored: %SystemRoot% must not be expanded, or the edited setting
// would no longer match what the registry holds.
TEST_F(EngineInit, TempFieldsShowTheStoredTexts)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(dialog->GetText(40249), L"%SystemRoot%\\TEMP");
    EXPECT_EQ(dialog->GetText(40251), L"%SystemRoot%\\TEMP");
    EXPECT_EQ(dialog->GetText(40245), L"C:\\users\\me\\Temp");
    EXPECT_EQ(dialog->GetText(40247), L"C:\\users\\me\\Temp");
}

// Init fails with the text in the "SSDSetting Error" box and at the end of the log.
void ExpectInitFailure(EngineFixture& f, const std::wstring& boxText, const std::string& logText)
{
    // Exactly one message is expected, so the dialog must not hold any from an earlier Init. An
    // ASSERT here leaves just this helper, not the calling test.
    EXPECT_FALSE(f.Init());
    ASSERT_EQ(f.dialog->Messages().size(), 1u);
    EXPECT_EQ(f.dialog->Messages()[0].caption, L"SSDSetting Error");
    EXPECT_EQ(f.dialog->Messages()[0].text, boxText);
    const std::string log = f.Log();
    // The leading line break makes sure the text is a line of its own. For "OpenSCManager Failed!"
    // the tail is 21 characters plus 4 for the two breaks, 25 in all, and the size check below
    // keeps the subtraction from wrapping around on a shorter log.
    const std::string tail = "\r\n" + logText + "\r\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(f.registry.SetCount(), 0);
}

// Unlike a refused tweak key, this one is fatal: the temp folder step cannot go on without it.
TEST_F(EngineInit, SystemEnvironmentKeyRefused)
{
    registry.RefuseCreateKey(kSystemEnvKey);
    ExpectInitFailure(*this, L"RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                      "RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
}

TEST_F(EngineInit, WithoutAdministrativeRights)
{
    // Every key below HKEY_LOCAL_MACHINE refuses all access: each tweak is disabled, and the
    // system environment key ends the set-up.
    for (const wchar_t* key : {kPrefetchKey, kFsKey, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout",
                               kBootKey, kSystemEnvKey}) {
        registry.RefuseCreateKey(key);
    }
    ExpectInitFailure(*this, L"RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                      "RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
    // The tweak step comes before the temp folders, so its boxes are already disabled when Init
    // gives up.
    for (const int box : {40119, 40120, 40124, 40126, 40125, 40243, 40166}) {
        EXPECT_FALSE(dialog->IsEnabled(box)) << box;
    }
    // Seven marks: one before each of the numbers 0 to 5 and a last one for the boot optimisation
    // tweak.
    EXPECT_NE(Log().find("Registry Setting Setup  add failed 0  add failed 1  add failed 2  add failed 3  add failed 4 "
                         " add failed 5  add failed OK\r\n"),
              std::string::npos);
}

// The type says DWORD but only two of its four bytes are there, so the type alone does not make a
// value usable. Apply must succeed and leave the two bytes untouched, since a disabled box has no
// setting to write.
TEST_F(EngineInit, TweakOfTwoBytesIsDisabledAndNeverWritten)
{
    registry.PutRaw(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate", kRegDword, {1, 0});
    ASSERT_TRUE(Init());
    EXPECT_FALSE(dialog->IsEnabled(40124));
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(registry.GetRaw(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate")->data,
              (std::vector<std::uint8_t>{1, 0}));
}

// Reading a number as text makes boost::get throw bad_get. Init turns the exception into an
// ordinary failure, with the exception's own text in the message box and the log.
TEST_F(EngineInit, TempStoredAsNumber)
{
    Put(RegistryRoot::kCurrentUser, L"Environment", L"TMP", std::uint32_t{5});
    ExpectInitFailure(*this, L"boost::bad_get: failed value get using boost::get",
                      "boost::bad_get: failed value get using boost::get");
}

TEST_F(EngineInit, PagingFilesThatCannotBeShown)
{
    // Seven bytes cannot be split into two-byte characters, so this list does not decode although
    // its type is right.
    const std::vector<std::uint8_t> oddByteCount = {'C', 0, ':', 0, 0, 0, 0};
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> stored = {
        {kRegSz, EncodeRegistryValue(std::wstring(L"C:\\pagefile.sys 27 77")).data},  // as Wine has it
        {kRegMultiSz, oddByteCount},
        {kRegDword, {1, 0, 0, 0}},
    };
    for (const auto& value : stored) {
        registry.PutRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", value.first, value.second);
        // A fresh dialog for each round, because ExpectInitFailure wants exactly one message. The
        // log may keep growing, as only its end is compared.
        dialog = std::make_shared<FakeOptimizerDialog>();
        ExpectInitFailure(*this, L"Paging file setting not found!", "Paging file setting not found!");
    }
}

// The fixture has already stored PagingFiles, so it is deleted here. The key itself remains, which
// shows that a missing value alone is enough to fail.
TEST_F(EngineInit, PagingFilesMissing)
{
    RegistryKey key = kNoRegistryKey;
    ASSERT_EQ(registry.CreateKey(RegistryRoot::kLocalMachine, kMemoryKey, &key), kErrorSuccess);
    registry.DeleteValue(key, L"PagingFiles");
    registry.CloseKey(key);
    ExpectInitFailure(*this, L"Paging file setting not found!", "Paging file setting not found!");
}

TEST_F(EngineInit, LogThatCannotBeOpened)
{
    // A folder with the log's name keeps the file from being opened. ExpectInitFailure is no use
    // here, as there is no log whose end it could compare.
    std::filesystem::create_directory(folder.Path() / "QXOptimizer_log.txt");
    EXPECT_FALSE(Init());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"Log File Open Failed!");
    EXPECT_EQ(dialog->Messages()[0].caption, L"SSDSetting Error");
}

// Services are the last step, so Init fails here after the tweaks, temp folders and page files
// were set up, and still must have set no registry value.
TEST_F(EngineInit, ServiceManagerUnreachable)
{
    services.FailOpenManager(kServiceAccessDenied);
    ExpectInitFailure(*this, L"OpenSCManager Failed!", "OpenSCManager Failed!");
}

// Sizes of "1024 2048" give the Custom mode and "0 0" the system-managed one. The first drive is
// selected, so the mode buttons and the two size fields show C:, with 40131 standing for Custom.
TEST_F(EngineInit, PageFileDrivesShowTheirEntries)
{
    ASSERT_TRUE(Init());
    ASSERT_EQ(engine->Drives().size(), 2u);
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
    EXPECT_EQ(engine->Drives()[1], (PageFileDrive{L"D:\\", PageFileMode::SystemManaged, 0, 0}));
    EXPECT_EQ(dialog->Items(1000), (std::vector<std::wstring>{L"C:\\", L"D:\\"}));
    EXPECT_EQ(dialog->GetSelectedItem(1000), 0);
    EXPECT_TRUE(dialog->IsChecked(40131));
    EXPECT_FALSE(dialog->IsChecked(40130));
    EXPECT_FALSE(dialog->IsChecked(40129));
    EXPECT_TRUE(dialog->IsEnabled(40132));
    EXPECT_EQ(dialog->GetText(40132), L"1024");
    EXPECT_EQ(dialog->GetText(40133), L"2048");
    EXPECT_FALSE(dialog->IsChecked(1003));
}

// The entry with "?" in place of a letter stands for all drives. It is not credited to a single
// drive, so each keeps mode None while box 1003 is checked and the controls for single drives are
// disabled.
TEST_F(EngineInit, AllDrivesManagedDisablesTheDriveControls)
{
    PutPagingFiles({L"?:\\pagefile.sys"});
    ASSERT_TRUE(Init());
    EXPECT_TRUE(dialog->IsChecked(1003));
    for (const int control : {1000, 40131, 40130, 40129, 40144, 40132, 40133}) {
        EXPECT_FALSE(dialog->IsEnabled(control)) << control;
    }
    for (const PageFileDrive& drive : engine->Drives()) {
        EXPECT_EQ(drive.mode, PageFileMode::None);
    }
    EXPECT_TRUE(dialog->IsChecked(40130)) << "the selected drive shows none";
}

// Of the four entries, E: is not among the fixed drives and the lower-case d: does not match D:.
// Neither changes a drive, and the log names just the two entries of C:.
TEST_F(EngineInit, EntriesOfOtherDrivesAndLowerCaseShowNothing)
{
    PutPagingFiles({L"E:\\pagefile.sys 10 20", L"d:\\pagefile.sys 1 2", L"C:\\pagefile.sys 100 100",
                    L"C:\\pagefile.sys"});
    ASSERT_TRUE(Init());
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 100, 100}))
        << "the last entry of a drive wins; its missing sizes leave the fields";
    EXPECT_EQ(engine->Drives()[1].mode, PageFileMode::None);
    EXPECT_NE(Log().find("Pagefile Setup Drive: C:\\pagefile.sys 100 100 Drive: C:\\pagefile.sys OK\r\n"),
              std::string::npos);
}

// The fixture's start types 2, 2 and 3 become items 0, 0 and 1. The item texts are Japanese
// because that is the language in use here.
TEST_F(EngineInit, ServiceCombosShowTheStartTypes)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(dialog->Items(1005), (std::vector<std::wstring>{L"自動", L"手動", L"無効"}));
    EXPECT_EQ(dialog->GetSelectedItem(1005), 0);
    EXPECT_EQ(dialog->GetSelectedItem(40252), 0);
    EXPECT_EQ(dialog->GetSelectedItem(40241), 1);
}

TEST_F(EngineInit, TooltipsAreSetUpOnceWithTheWholeTable)
{
    ASSERT_TRUE(Init());
    ASSERT_EQ(dialog->Tooltips().size(), 1u);
    EXPECT_EQ(dialog->Tooltips()[0].size(), OptimizerTooltipTools().size());
}

// Calls Init again on the same engine and dialog. Lists that were not emptied first would show
// four drives, and handles left open would count six instead of one for each of the three
// services.
TEST_F(EngineInit, SecondInitStartsAfresh)
{
    ASSERT_TRUE(Init());
    ASSERT_TRUE(engine->Init(dialog));
    EXPECT_EQ(engine->Drives().size(), 2u);
    EXPECT_EQ(dialog->Items(1000).size(), 2u);
    EXPECT_EQ(services.OpenHandleCount(), 3) << "the first set-up's handles were closed";
}

TEST_F(EngineInit, EngineClosesItsHandlesAndKeys)
{
    ASSERT_TRUE(Init());
    // Without this check the zero after the reset would also pass if Init had opened no key.
    EXPECT_GT(registry.OpenKeyCount(), 0);
    engine.reset();
    EXPECT_EQ(registry.OpenKeyCount(), 0);
    EXPECT_EQ(services.OpenHandleCount(), 0);
}

}  // namespace

namespace {

// Answers from its two members alone. A path missing from sizes has no size, and scheduled without
// a value means the state is not known, so a test sets just what it needs.
class FakeSystemState : public ISystemState {
public:
    std::optional<std::uint64_t> FileSize(const std::wstring& path) override
    {
        const auto found = sizes.find(path);
        return found == sizes.end() ? std::nullopt : std::optional<std::uint64_t>(found->second);
    }
    std::wstring SystemDrive() override { return L"C:"; }
    std::optional<bool> ScheduledOptimisation() override { return scheduled; }

    std::map<std::wstring, std::uint64_t> sizes;
    std::optional<bool> scheduled;
};

// The read-only part: registry values read without creating a key, the disks' write caches as
// read, the page files and hibernation with their files' sizes.
TEST_F(EngineInit, WhatWindowsAlreadyDoesIsShownAndNothingIsCreated)
{
    FakeSystemState state;
    // Sizes are in bytes: 1024 shifted left by 20 is 1073741824, shown as 1024 MB. D:\pagefile.sys
    // has no entry, and its line shows no current size.
    state.sizes = {{L"C:\\pagefile.sys", std::uint64_t{1024} << 20}, {L"C:\\hiberfil.sys", std::uint64_t{800} << 20}};
    state.scheduled = false;
    SetSystemStateForTesting(&state);
    Put(RegistryRoot::kLocalMachine, L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled", std::uint32_t{1});
    disks = {DiskInfo{0, 0, L"ABC SSD", 0, 0}};
    device.Add(0, false, true);
    // The summary is put together during Init, so the language has to be set before it. Japanese
    // is put back afterwards because the other expectations, including the second half of this
    // test, rely on it.
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    ASSERT_TRUE(Init(WindowsVersion{10, 0, true, 19045}));
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    SetSystemStateForTesting(nullptr);
    EXPECT_EQ(dialog->GetText(1041), L"TRIM: on (NTFS), on (ReFS)\r\n"
                                     L"Scheduled drive optimisation: off\r\n"
                                     L"ABC SSD (Drive #0): unknown, unknown, write cache off\r\n"
                                     L"Page file: C:\\pagefile.sys 1024 2048 MB (now 1024 MB), D:\\pagefile.sys system "
                                     L"managed\r\n"
                                     L"Hibernation: on (hiberfil.sys 800 MB)");
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::kLocalMachine, kFsKey)) << "reading TRIM creates nothing";

    // The value turns TRIM off for NTFS but not for ReFS. Just the start of the text is compared,
    // since the fake system state is no longer installed and the later lines may depend on the
    // machine.
    Put(RegistryRoot::kLocalMachine, kFsKey, L"DisableDeleteNotification", std::uint32_t{1});
    ASSERT_TRUE(Init(kWindows7));
    EXPECT_EQ(dialog->GetText(1041).find(L"TRIM: 無効 (NTFS), 有効 (ReFS)\r\n"), 0u);
}

}  // namespace
