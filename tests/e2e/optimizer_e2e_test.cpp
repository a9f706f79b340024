// "SSD快適設定" of the running monitor: enabled only on the Windows versions the optimiser runs
// on; the registry warning in the monitor's words, then dialog 126, each opened once.
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the optimiser item of the monitor's menu: when it is enabled, which warning precedes the
// dialog, and what the answer leaves in the settings file. MonitorOptimizer prepares the page file
// list for every test, and MonitorOptimizerItem adds a Windows version as parameter. The version
// has to be set before the monitor starts. AnswerWarningAndCancel is the shared path through
// warning and dialog for tests that do not examine the two windows themselves.
constexpr wchar_t kMonitorWarning[] =
    L"この機能はレジストリを操作します。実行前にかならずレジストリのバックアップを取るか、"
    L"復元ポイントを作成してください。\n(このメッセージを今後表示させないようにするには、「はい」を押してください。)";

// The optimiser reads the prefix's real registry: the page file list as Windows keeps it.
class MonitorOptimizer : public testing::Test {
protected:
    void SetUp() override
    {
        // Made before the write below; afterwards the value from before the test would be gone.
        // TearDown drops it once the test body has ended, when its local monitor and version
        // objects are already destroyed.
        backup = std::make_unique<ValueBackup>();
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
    }
    void TearDown() override { backup.reset(); }

    std::wstring ShowWarning(MonitorProgram& monitor) { return monitor.IniText(L"GeneralSetting", L"ShowWarningDialog"); }

    // Answers the warning and closes the optimiser that follows it with Cancel.
    void AnswerWarningAndCancel(MonitorProgram& monitor, int answer)
    {
        // An ASSERT that fails here leaves only this helper; the calling test goes on to its own
        // checks.
        const HWND warning = WaitForMessageBox(monitor.Running(), kAlertCaption);
        ASSERT_NE(warning, nullptr);
        ASSERT_TRUE(PostButtonPress(warning, answer));
        const HWND optimizer = WaitForVisibleDialog(monitor.Running(), kOptimizerCaption);
        ASSERT_NE(optimizer, nullptr);
        ASSERT_TRUE(PressButton(optimizer, IDCANCEL));
        // Waits until the window is really gone, so that the caller's next step does not meet the
        // closing dialog.
        ASSERT_TRUE(WaitUntil([optimizer] { return !IsWindow(optimizer); }));
    }

    std::unique_ptr<ValueBackup> backup;
};

TEST_F(MonitorOptimizer, TheWarningComesFirstAndTheOptimizerOpensOnce)
{
    const ScopedWindowsVersion version(L"win7");
    MonitorProgram monitor(FreshTestFolder());
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kOptimizer));
    const HWND warning = WaitForMessageBox(monitor.Running(), kAlertCaption);
    ASSERT_NE(warning, nullptr);
    // The contents are read before any button is pressed, since the box disappears with the
    // answer.
    const MessageBoxContents contents = ReadMessageBox(warning);
    EXPECT_EQ(contents.text, kMonitorWarning);
    ASSERT_EQ(contents.buttons.size(), 2u);
    EXPECT_EQ(contents.buttons[0].id, IDYES);
    EXPECT_EQ(contents.buttons[1].id, IDNO);
    // With the main window as owner, the box stays in front of it.
    EXPECT_EQ(GetWindow(warning, GW_OWNER), monitor.MainWindow());

    ASSERT_TRUE(PostButtonPress(warning, IDNO));
    const HWND optimizer = WaitForVisibleDialog(monitor.Running(), kOptimizerCaption);
    ASSERT_NE(optimizer, nullptr);
    // The command is sent while the first dialog is still open. A second modal dialog would hold
    // the call until somebody closed it, so returning within 3000 ms shows that none was opened.
    EXPECT_TRUE(monitor.SendCommandWithin(IDM_OPTIMIZER, 3000)) << "a second optimiser would not return";
    // #32770 is the window class of dialogs and message boxes alike, so the caption has to tell
    // them apart.
    EXPECT_EQ(VisibleWindowsOf(monitor.Running(), L"#32770", kOptimizerCaption).size(), 1u);
    EXPECT_TRUE(VisibleWindowsOf(monitor.Running(), L"#32770", kAlertCaption).empty());
    ASSERT_TRUE(PressButton(optimizer, IDCANCEL));
    EXPECT_EQ(ShowWarning(monitor), L"<missing>") << "No is not remembered";

    // Asked again next time; Yes is remembered.
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kOptimizer));
    AnswerWarningAndCancel(monitor, IDYES);
    // Yes stores 0 under ShowWarningDialog; after No above the key was not there at all.
    EXPECT_EQ(ShowWarning(monitor), L"0");
    EXPECT_EQ(monitor.Exit(), 0u);
}

struct VersionCase {
    const wchar_t* winecfg_name;
    bool enabled;
};

// GoogleTest finds this overload through the argument's type and prints the version name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(c.winecfg_name));
}

// MonitorOptimizer already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MonitorOptimizerItem : public MonitorOptimizer, public testing::WithParamInterface<VersionCase> {};

TEST_P(MonitorOptimizerItem, IsEnabledOnlyWhereTheOptimizerRuns)
{
    const ScopedWindowsVersion version(GetParam().winecfg_name);
    MonitorProgram monitor(FreshTestFolder());
    ASSERT_TRUE(monitor.Start());
    // This must succeed for a grayed item too: it reports that the item was chosen, not that a
    // command followed.
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kOptimizer));
    if (GetParam().enabled) {
        AnswerWarningAndCancel(monitor, IDNO);
    } else {
        // A grayed item sends nothing: the settings dialog, asked for after the choice, opens
        // with neither the warning nor any other window before it.
        PostCommand(monitor.MainWindow(), IDM_SETTINGS);
        const HWND settings = WaitForVisibleDialog(monitor.Running(), kSettingsCaption);
        ASSERT_NE(settings, nullptr);
        // With nullptr for the caption every visible dialog counts, so 1 means the settings dialog
        // stands alone.
        EXPECT_EQ(VisibleWindowsOf(monitor.Running(), L"#32770", nullptr).size(), 1u);
        ASSERT_TRUE(PressButton(settings, IDCANCEL));
    }
    EXPECT_EQ(monitor.Exit(), 0u);
}

// The list is no simple lower limit: winxp is enabled, win2003 is not, and vista is again.
const VersionCase kVersions[] = {
    {L"win2k", false}, {L"winxp", true}, {L"winxp64", true}, {L"win2003", false}, {L"vista", true},
};

INSTANTIATE_TEST_SUITE_P(Versions, MonitorOptimizerItem, testing::ValuesIn(kVersions),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             const std::wstring name = info.param.winecfg_name;
                             // Copies character by character, which is enough because the names
                             // are plain ASCII letters and digits, as GoogleTest requires of test
                             // names.
                             return std::string(name.begin(), name.end());
                         });

}  // namespace
