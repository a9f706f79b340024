// QXOptimizer as a user runs it: started from a folder of its own on the prefix's real registry
// and service manager, with simulated disks, and worked through its warning, dialog 126 and
// outcome boxes.
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tests/optimizer/engine_value_printer.h"
#include "tests/optimizer/service_test_backend.h"
#include "tools/automation/automation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// WaitForDialog finds the main dialog by this caption, so a new version number in the program's
// title has to be entered here too, or the tests wait for the dialog in vain.
constexpr wchar_t kDialogCaption[] = L"QXOptimizer v0.2a";
constexpr wchar_t kWarningCaption[] = L"QXMonitor Alert";
// Compared with the box's text in full, line break included. It is also the expected warning of
// the "Default" row in kLanguages.
constexpr wchar_t kWarningText[] =
    L"このプログラムはレジストリを操作します。実行前にかならずレジストリのバックアップを取るか、"
    L"復元ポイントを作成してください。\n(このメッセージを今後表示させないようにするには、「はい」を押してください。)";

// Both caches start on, so one press of the write cache box is a change from on to off. Number 0
// is what the dialog and the log show as "(Drive #0)" and "(id=0)".
const char kSimSsd[] =
    "[disk]\nnumber = 0\nsize = 64023257088\nmodel = SIM SSD\n\n[identify]\nmodel = SIM SSD\n"
    "serial = SIM0001\nfirmware = 1.0\n\n[cache]\nwrite = on\nread = on\nprefetch-maximum = 300\n";
// The read cache starts off, so that ticking its box gives the program something to set; the fault
// then makes the disk refuse it.
const char kSimRefusing[] =
    "[disk]\nnumber = 1\nsize = 500107862016\nmodel = SIM REFUSING\n\n[identify]\nmodel = SIM REFUSING\n"
    "serial = SIM0002\nfirmware = 1.0\n\n[faults]\ncache-set-refused\n\n[cache]\nwrite = on\nread = off\n";
// This disk is found but not usable: the log counts it and says "failed", and the dialog's disk
// list leaves it out.
const char kSimShort[] =
    "[disk]\nnumber = 2\nsize = 500107862016\nmodel = SIM SHORT\n\n[identify]\nmodel = SIM SHORT\n"
    "serial = SIM0003\nfirmware = 1.0\n\n[faults]\ncache-information-short\n";

void WriteFile(const fs::path& path, const std::string& text)
{
    // Binary keeps each \n as it stands in the literals; text mode would write \r\n on Windows.
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// A file that can't be opened gives an empty string. A check that some text is not in the log
// therefore also holds when no log was written.
std::string ReadFile(const fs::path& path)
{
    // Binary, because the tests look for \r\n in the log and text mode would turn it into \n.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads the list of another process's combo box by messages; the system carries the text across
// for CB_GETLBTEXT. A count of 0 or CB_ERR (-1) skips the loop and gives an empty list.
std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Each test works in a folder of its own that holds the program, its settings file, its log and
// the simulated disks. The registry and the services are shared with whatever runs next, so SetUp
// puts them in a known state and TearDown lets go of them.
class OptimizerProgram : public testing::Test {
public:
    void SetUp() override
    {
        folder = FreshTestFolder();
        ASSERT_FALSE(folder.empty());
        exe = CopyProgram(L"qxoptimizer", folder);
        ASSERT_FALSE(exe.empty());
        // Has to come before the three writes: ofstream creates no folders, and WriteFile reports
        // no failure.
        fs::create_directories(folder / "sim");
        WriteFile(folder / "sim" / "a_ssd.drive", kSimSsd);
        WriteFile(folder / "sim" / "b_refusing.drive", kSimRefusing);
        WriteFile(folder / "sim" / "c_short.drive", kSimShort);
        services = MakeServiceBackend("wine");
        // Starts as automatic, so that choosing manual is a real change; Superfetch is manual from
        // the start and shows whether a service nobody touched stays as it was.
        search = services->Install(L"Windows Search", SERVICE_AUTO_START);
        superfetch = services->Install(L"Superfetch", SERVICE_DEMAND_START);
        // Made before the two registry changes below; a backup made after them would see the
        // test's values instead of the earlier ones.
        backup = std::make_unique<ValueBackup>();
        // A multi-string with initial size 1024 and maximum 2048. Tests that edit one of the sizes
        // count on the other still being the one given here.
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
        // With the value missing, the 8.3 names box starts unticked, so one press ticks it and OK
        // writes 1.
        RemoveValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation");
    }
    // Runs after the test body, when its Process objects are already gone. It also runs when an
    // assertion ended SetUp early; resetting a pointer that is still null does nothing.
    void TearDown() override
    {
        backup.reset();
        services.reset();
    }

    // Writes the same 0 the program stores after a "Yes". It must be called before Start, or the
    // warning stands in front of the dialog.
    void SkipWarning() { WritePrivateProfileStringW(L"GeneralSetting", L"ShowWarningDialog", L"0", Ini().c_str()); }
    // A full path, because the profile functions look for a bare file name in the Windows folder.
    std::wstring Ini() const { return (folder / "QXMonitor.ini").wstring(); }
    // The default of -1 tells a missing key from a stored 0: -1 means the program wrote no answer,
    // 0 means the warning is switched off.
    int ShowWarningSetting() const
    {
        return static_cast<int>(GetPrivateProfileIntW(L"GeneralSetting", L"ShowWarningDialog", -1, Ini().c_str()));
    }

    // Without an argument the program runs in its own folder. The environment variable points it
    // to the simulated disks, so SetUp must have written them before.
    Process Start(const fs::path& workingDirectory = fs::path())
    {
        LaunchOptions options;
        options.environment = {{L"QX_SIMULATION_DIR", (folder / "sim").wstring()}};
        options.working_directory = workingDirectory.empty() ? folder : workingDirectory;
        return Launch(exe, options);
    }
    HWND WaitForDialog(const Process& process) { return WaitForVisibleDialog(process, kDialogCaption); }
    std::string Log() const { return ReadFile(folder / "QXOptimizer_log.txt"); }

    fs::path folder;
    fs::path exe;
    std::unique_ptr<ServiceTestBackend> services;
    // What Install returned for each service; StartTypeOf is asked with these and not with the
    // names passed to Install.
    std::wstring search, superfetch;
    std::unique_ptr<ValueBackup> backup;
};

TEST_F(OptimizerProgram, WarningYesIsRememberedAndCancelWritesNothing)
{
    // Read before the program starts, to compare with after the cancel. SetUp wrote the value, so
    // there is one to read.
    const auto pagingBefore = ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles");
    {
        Process optimizer = Start();
        const HWND box = WaitForMessageBox(optimizer, kWarningCaption);
        ASSERT_NE(box, nullptr);
        // Read before the button is pressed, since the box is gone afterwards.
        const MessageBoxContents warning = ReadMessageBox(box);
        EXPECT_EQ(warning.text, kWarningText);
        ASSERT_EQ(warning.buttons.size(), 2u);
        EXPECT_EQ(warning.buttons[0].id, IDYES);
        EXPECT_EQ(warning.buttons[1].id, IDNO);
        ASSERT_TRUE(PressButton(box, IDYES));
        const HWND dialog = WaitForDialog(optimizer);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ShowWarningSetting(), 0);
        // Gives the cancel a change to throw away; without it the checks below would prove
        // nothing.
        PressButton(dialog, IDC_OPTIMIZER_8DOT3_NAMES);
        ASSERT_TRUE(PressButton(dialog, IDCANCEL));
        EXPECT_EQ(optimizer.WaitForExit(), 0u);
    }
    EXPECT_FALSE(ReadValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation"));
    EXPECT_EQ(ReadValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, pagingBefore->data);
    EXPECT_EQ(Log().find("SettingForSSD Apply"), std::string::npos);

    Process again = Start();
    const HWND dialog = WaitForDialog(again);
    ASSERT_NE(dialog, nullptr) << "no warning this time";
    // Proving that no box comes takes the whole wait, so it is kept to 300 ms; the dialog is
    // already up by then.
    EXPECT_EQ(WaitForMessageBox(again, kWarningCaption, 300), nullptr);
    ASSERT_TRUE(PressButton(dialog, IDCANCEL));
    EXPECT_EQ(again.WaitForExit(), 0u);
}

TEST_F(OptimizerProgram, WarningNoComesBackNextTime)
{
    // Both passes use the same folder and settings file, so the second shows that "No" left
    // nothing behind that would hide the warning.
    for (int start = 0; start < 2; ++start) {
        Process optimizer = Start();
        const HWND box = WaitForMessageBox(optimizer, kWarningCaption);
        ASSERT_NE(box, nullptr) << start;
        ASSERT_TRUE(PressButton(box, IDNO));
        const HWND dialog = WaitForDialog(optimizer);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ShowWarningSetting(), -1);
        ASSERT_TRUE(PressButton(dialog, IDCANCEL));
        EXPECT_EQ(optimizer.WaitForExit(), 0u);
    }
}

// The program in each language of the settings file's Language key: its warning, dialog texts
// and combo box items, with a screenshot of the dialog left for a person to look at.
struct LanguageCase {
    // Becomes the end of the test's name and part of the screenshot's file name, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    const wchar_t* setting;  // nullptr: no key, the default
    const wchar_t* warning;
    const wchar_t* apply;
    const wchar_t* tempGroup;
    // In the order of the combo box. ChangesOfEveryKindAreWrittenOnOk relies on it: it picks index
    // 1, manual, and expects SERVICE_DEMAND_START.
    std::vector<std::wstring> startModes;
};

const LanguageCase kLanguages[] = {
    {"Default", nullptr, kWarningText, L"適用(&A)", L"TEMPフォルダ設定", {L"自動", L"手動", L"無効"}},
    {"English", L"en",
     L"This program changes the registry. Before you go on, back up the registry or create a restore point.\n"
     L"(Press \"Yes\" if this message should not be shown again.)",
     L"&Apply", L"TEMP folders", {L"Auto", L"Manual", L"Disabled"}},
};

// OptimizerProgram already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OptimizerLanguage : public OptimizerProgram, public testing::WithParamInterface<LanguageCase> {};

TEST_P(OptimizerLanguage, WarningAndDialogAreInTheChosenLanguage)
{
    // Written before the start. For nullptr the key stays out of the file, which tests the
    // program's default and not a language that was set.
    if (GetParam().setting != nullptr) {
        WritePrivateProfileStringW(L"GeneralSetting", L"Language", GetParam().setting, Ini().c_str());
    }
    Process optimizer = Start();
    const HWND box = WaitForMessageBox(optimizer, kWarningCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text, GetParam().warning);
    ASSERT_TRUE(PressButton(box, IDNO));
    const HWND dialog = WaitForDialog(optimizer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ReadDialogItemText(dialog, IDC_OPTIMIZER_APPLY), GetParam().apply);
    EXPECT_EQ(ReadDialogItemText(dialog, IDC_OPTIMIZER_TEMP_GROUP), GetParam().tempGroup);
    EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_OPTIMIZER_SEARCH)), GetParam().startModes);
    Sleep(500);  // painted
    SaveBmp(CaptureWindow(dialog), folder / ("optimizer_" + std::string(GetParam().name) + ".bmp"));
    ASSERT_TRUE(PressButton(dialog, IDCANCEL));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptimizerLanguage, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// One change of each kind goes through a single OK: a number, a string and a multi-string in the
// registry, a service's start type and a disk's cache. The results are read back only after the
// program has exited.
TEST_F(OptimizerProgram, ChangesOfEveryKindAreWrittenOnOk)
{
    SkipWarning();
    Process optimizer = Start();
    const HWND dialog = WaitForDialog(optimizer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_OPTIMIZER_DISKS)),
              (std::vector<std::wstring>{L"SIM SSD (Drive #0)", L"SIM REFUSING (Drive #1)"}))
        << "a disk that answers 20 bytes is left out";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_OPTIMIZER_INDEXING))) << "not installed";
    SaveBmp(CaptureWindow(dialog), folder / "optimizer_dialog.bmp");

    PressButton(dialog, IDC_OPTIMIZER_8DOT3_NAMES);
    // Sent as a message because SetWindowText can't change the text of a control in another
    // process.
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_USER_TEMP, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\qx temp"));
    // Only the maximum is edited, so "1024 2048" must become "1024 4096".
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_MAXIMUM_SIZE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"4096"));
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_SEARCH, CB_SETCURSEL, 1, 0);
    PressButton(dialog, IDC_OPTIMIZER_WRITE_CACHE);
    // Posted, because OK opens a question before its handler returns; a press that waited for the
    // handler would hold up the test that has to answer it.
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    const HWND question = WaitForMessageBox(optimizer, L"QXOptimizer");
    ASSERT_NE(question, nullptr) << "a write cache switched off is asked about";
    const MessageBoxContents asked = ReadMessageBox(question);
    EXPECT_NE(asked.text.find(L"SIM SSD (Drive #0): 書き込みキャッシュ無効"), std::wstring::npos);
    ASSERT_EQ(asked.buttons.size(), 2u);
    ASSERT_TRUE(PressButton(question, IDYES));
    const HWND box = WaitForMessageBox(optimizer, L"QXOptimizer Succeeded!");
    // Only for a useful failure message: if one of the program's error boxes is up instead, its
    // text is reported before the assertion below ends the test. The long wait is already over, so
    // 100 ms for each caption will do.
    if (box == nullptr) {
        for (const wchar_t* other : {L"QXOptimizer Failed!", L"SSDSetting Error", L"Error"}) {
            if (const HWND shown = WaitForMessageBox(optimizer, other, 100)) {
                ADD_FAILURE() << ToNarrow(other) << ": " << ToNarrow(ReadMessageBox(shown).text);
            }
        }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text, L"設定に成功しました。変更を反映するためには、再起動が必要です。");
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);

    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3nameCreation"),
              RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(Decoded(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"C:\\qx temp")));
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"),
              RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 4096"}));
    // Search went from automatic to manual by the combo box, while Superfetch still has the start
    // type SetUp gave it.
    EXPECT_EQ(services->StartTypeOf(search), static_cast<std::uint32_t>(SERVICE_DEMAND_START));
    EXPECT_EQ(services->StartTypeOf(superfetch), static_cast<std::uint32_t>(SERVICE_DEMAND_START));
    const std::string log = Log();
    // The count is 3 although the dialog lists two disks: the one that failed to open is counted
    // too.
    EXPECT_NE(log.find("Disk Setup DiskNum: 3  SIM SSD (id=0) opened  SIM REFUSING (id=1) opened  SIM SHORT (id=2) "
                       "failed  OK\r\n"),
              std::string::npos);
    // The read cache appears as "on -> on" because the line gives both caches, the changed one and
    // the one left alone, with the state to go back to.
    EXPECT_NE(log.find("Disk Setting SIM SSD (Drive #0) \r\nDisk Cache Changed: SIM SSD (Drive #0) write cache on -> off, "
                       "read cache on -> on. To set it back: write cache on, read cache on in this dialog"),
              std::string::npos);
    // Only the start of the name is checked, as the rest of it differs from run to run.
    EXPECT_NE(log.find("\r\nUndo File: QXOptimizer_undo_"), std::string::npos);
    EXPECT_NE(log.find("Setting Finished\r\n"), std::string::npos);
}

// Started from the logon task or a shortcut the working directory is System32: the log and the
// undo file still go beside the program.
TEST_F(OptimizerProgram, LogAndUndoFileGoBesideTheProgramWhateverTheWorkingDirectory)
{
    SkipWarning();
    // An empty folder inside the test's own, so that a single file written to the working
    // directory shows in the last check.
    const fs::path elsewhere = folder / "System32";
    fs::create_directories(elsewhere);
    Process optimizer = Start(elsewhere);
    const HWND dialog = WaitForDialog(optimizer);
    ASSERT_NE(dialog, nullptr);
    // A registry change is needed here, since a run that only sets disk caches writes no undo
    // file.
    PressButton(dialog, IDC_OPTIMIZER_8DOT3_NAMES);
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    const HWND box = WaitForMessageBox(optimizer, L"QXOptimizer Succeeded!");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
    EXPECT_NE(Log().find("SettingForSSD Apply: "), std::string::npos);
    // Looks for the extension alone, because the full name isn't known beforehand. SetUp puts no
    // .reg file in the folder, so one found here comes from the program.
    bool undoBeside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        undoBeside = undoBeside || entry.path().extension() == ".reg";
    }
    EXPECT_TRUE(undoBeside);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing in the working directory";
}

TEST_F(OptimizerProgram, RefusedDiskIsListedAndTheDialogCloses)
{
    SkipWarning();
    Process optimizer = Start();
    const HWND dialog = WaitForDialog(optimizer);
    ASSERT_NE(dialog, nullptr);
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_DISKS, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL doesn't notify the dialog as a user's choice would, so the notification is sent
    // by hand; without it the cache boxes would still show the first disk.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPTIMIZER_DISKS, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_OPTIMIZER_DISKS)));
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_OPTIMIZER_READ_CACHE, BM_GETCHECK, 0, 0), BST_UNCHECKED)
        << "the second disk shows its own read cache";
    // Turns the read cache from off to on, which this disk refuses. No question comes first,
    // unlike when a write cache is switched off.
    PressButton(dialog, IDC_OPTIMIZER_READ_CACHE);
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    const HWND box = WaitForMessageBox(optimizer, L"QXOptimizer Failed!");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text,
              L"DiskSetting Faild: SIM REFUSING (Drive #1)\n以上の設定に失敗しました。バグ報告をお願いします。\n");
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
    EXPECT_EQ(Log().find("Undo File"), std::string::npos) << "disk caches are no registry values";
}

TEST_F(OptimizerProgram, RefusedSizesKeepTheDialogOpenAndWriteNothing)
{
    SkipWarning();
    Process optimizer = Start();
    const HWND dialog = WaitForDialog(optimizer);
    ASSERT_NE(dialog, nullptr);
    // An initial size of 2048 above a maximum of 1024 brings the message about the order of the
    // two sizes.
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_INITIAL_SIZE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2048"));
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_MAXIMUM_SIZE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1024"));
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    HWND box = WaitForMessageBox(optimizer, L"Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text, L"最大値には初期値以上の値を設定してください");
    ASSERT_TRUE(PressButton(box, IDOK));
    // The maximum is still 1024, so -1 is in the right order and only the check for whole numbers
    // from 1 up can refuse it.
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_INITIAL_SIZE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-1"));
    // Apply this time, after OK above, so that both buttons are shown to refuse bad sizes.
    ASSERT_TRUE(PostButtonPress(dialog, IDC_OPTIMIZER_APPLY));
    box = WaitForMessageBox(optimizer, L"Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text, L"ページングファイルのサイズは1以上の整数で指定してください");
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_FALSE(optimizer.HasExited());
    ASSERT_TRUE(PressButton(dialog, IDCANCEL));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"),
              RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"}));
    EXPECT_EQ(Log().find("SettingForSSD Apply"), std::string::npos);
}

TEST_F(OptimizerProgram, OnWindowsXpLargeSystemCacheTakesSuperfetchsPlace)
{
    SkipWarning();
    for (const bool xp : {true, false}) {
        // Set before the start, so that the program sees it. Being declared first, it outlives the
        // Process in each pass and is undone before the next version is set.
        const ScopedWindowsVersion version(xp ? L"winxp" : L"win7");
        Process optimizer = Start();
        const HWND dialog = WaitForDialog(optimizer);
        ASSERT_NE(dialog, nullptr) << xp;
        // IsWindowEnabled returns a BOOL that is only promised to be nonzero, so it is made a real
        // bool before the comparison with xp.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_OPTIMIZER_LARGE_SYSTEM_CACHE)) != FALSE, xp);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_OPTIMIZER_SUPERFETCH_TWEAK)) != FALSE, !xp);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_OPTIMIZER_AUTO_PAGEFILE)) != FALSE, !xp);
        ASSERT_TRUE(PressButton(dialog, IDCANCEL));
        EXPECT_EQ(optimizer.WaitForExit(), 0u);
    }
}

TEST_F(OptimizerProgram, PagingFilesAsWineKeepsItEndsTheDialog)
{
    SkipWarning();
    // Replaces SetUp's multi-string with a plain string. The program doesn't accept the value in
    // this form: it shows an error box in place of the dialog and exits, still with code 0.
    WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", std::wstring(L"C:\\pagefile.sys 27 77"));
    Process optimizer = Start();
    const HWND box = WaitForMessageBox(optimizer, L"SSDSetting Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ReadMessageBox(box).text, L"Paging file setting not found!");
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
    // The line breaks on both sides check that the message has a line of its own in the log.
    EXPECT_NE(Log().find("\r\nPaging file setting not found!\r\n"), std::string::npos);
}

}  // namespace
