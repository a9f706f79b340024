// The monitor's frame as a user meets it: the hidden main window with the notification icon, the
// menu on a right click, the settings dialog and the about box opened once each, polling, exit.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Googletest builds a new fixture for each test, so every test has its own monitor on a fresh
// folder. The constructor does not start the program, which lets a test write ini values before it
// calls Start.
class MonitorFrame : public testing::Test {
protected:
    MonitorFrame() : monitor(FreshTestFolder()) {}

    HWND WaitForSettings() { return WaitForVisibleDialog(monitor.Running(), kSettingsCaption); }
    // A missing control gives a null handle, for which the message returns 0, so it counts as not
    // checked.
    bool Checked(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::wstring Ini(const wchar_t* section, const wchar_t* key) { return monitor.IniText(section, key); }

    MonitorProgram monitor;
};

TEST_F(MonitorFrame, StartsHiddenWithItsIconAndOnExitRemovesItAndEndsWithCode0)
{
    ASSERT_TRUE(monitor.Start());
    EXPECT_FALSE(IsWindowVisible(monitor.MainWindow()));
    EXPECT_TRUE(WaitUntil(IsTrayShown)) << "no notification icon";
    // This window class belongs to Wine's own tray window, so the drawing check is tied to running
    // under Wine.
    const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    // An empty tray would be a single flat colour; a second colour shows that something has been
    // painted on it.
    EXPECT_TRUE(WaitUntil([tray] { return CountColours(CaptureWindow(tray)) > 1; })) << "the icon is not drawn";
    EXPECT_EQ(monitor.Exit(), 0u);
    EXPECT_FALSE(IsWindow(monitor.MainWindow()));
    EXPECT_TRUE(WaitUntil([] { return !IsTrayShown(); })) << "the icon stays";
}

// What the shell does to the icon of another process: the monitor's icon is identifier 0 of its
// main window, and the balloons are modifications of it.
bool ShellIcon(DWORD message, HWND owner, DWORD flags = 0)
{
    NOTIFYICONDATAW data{};
    // The size tells the shell which layout of the structure it gets; this one includes the
    // balloon fields.
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;
    data.hWnd = owner;
    // Window and identifier together name the icon, so both must equal the monitor's for the call
    // to reach it.
    data.uID = 0;
    data.uFlags = flags;
    // The balloon texts count only when the flags hold NIF_INFO; with the default of 0 they are
    // filled in but ignored.
    lstrcpynW(data.szInfo, L"balloon after the restart", ARRAYSIZE(data.szInfo));
    lstrcpynW(data.szInfoTitle, L"QXMonitor", ARRAYSIZE(data.szInfoTitle));
    return Shell_NotifyIconW(message, &data) != FALSE;
}

// A restarted shell has lost every icon and says so with "TaskbarCreated" to all windows.
TEST_F(MonitorFrame, AShellRestartAddsTheIconAgainAndBalloonsStillFindIt)
{
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(WaitUntil(IsTrayShown)) << "no notification icon";
    // Deleting the icon behind the monitor's back leaves the state a restarted shell would: the
    // program runs on, but its icon is unknown.
    ASSERT_TRUE(ShellIcon(NIM_DELETE, monitor.MainWindow()));
    ASSERT_TRUE(WaitUntil([] { return !IsTrayShown(); }));
    // A modification fails for an icon the shell does not know, which proves the icon is really
    // gone before the broadcast.
    EXPECT_FALSE(ShellIcon(NIM_MODIFY, monitor.MainWindow()));
    // Registering the same string gives the same message number in every process, so the monitor
    // recognises this as the shell's own announcement.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(WaitUntil(IsTrayShown)) << "the icon is not back";
    // This succeeds only if the icon was added again under the same window and identifier; one
    // with another identifier would be shown, yet balloons would miss it.
    EXPECT_TRUE(ShellIcon(NIM_MODIFY, monitor.MainWindow(), NIF_INFO));
    EXPECT_EQ(monitor.Exit(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !IsTrayShown(); })) << "the icon stays";
}

// One way to end the program: the message to post and its first parameter, which is a command
// identifier for WM_COMMAND and 0 for WM_CLOSE. The name becomes part of the test's name.
struct ExitCase {
    const char* name;
    UINT message;
    WPARAM command;
};

class MonitorExit : public MonitorFrame, public testing::WithParamInterface<ExitCase> {};

TEST_P(MonitorExit, EndsWithCode0)
{
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(WaitUntil(IsTrayShown));
    // The posted message alone has to end the program, so the test then waits for the process and
    // does not call the helper's Exit.
    PostMessageW(monitor.MainWindow(), GetParam().message, GetParam().command, 0);
    EXPECT_EQ(monitor.Running().WaitForExit(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !IsTrayShown(); })) << "the icon stays";
}

const ExitCase kExits[] = {
    {"ExitItem", WM_COMMAND, IDM_EXIT},
    {"ClassMenuExit", WM_COMMAND, IDM_FILE_EXIT},
    {"Close", WM_CLOSE, 0},
};

// Googletest accepts only letters, digits and underscores in these names and needs them to be
// unique, which holds for the names in the table.
INSTANTIATE_TEST_SUITE_P(Ways, MonitorExit, testing::ValuesIn(kExits),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// No ini value is set beforehand, so the dialog shows the built-in defaults, and pressing OK must
// write them out even though nothing was edited.
TEST_F(MonitorFrame, TheMenuOpensTheSettingsOnceAndOkWithoutChangesWritesEveryKey)
{
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kSettings));
    const HWND settings = WaitForSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(GetWindowLongW(settings, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_POLLING), L"180");
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_SLC_LIMIT), L"100000");
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_IDX_MULTIPLY), L"100");
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_GOOD_BLOCK_BALLOON));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_ECC_FAIL_DIALOG));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_MAXIMUM_ERASE_NONE));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_USE_AVERAGE));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_LAST_COUNT));

    // The menu still works inside the dialog's loop; "設定" again does nothing. The about box,
    // asked for afterwards, shows that the second choice has been handled.
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kSettings));
    // Posted messages are handled in order, so once the about box is up the earlier menu choice
    // has had its effect, and counting the settings dialogs gives a final answer.
    PostCommand(monitor.MainWindow(), IDM_ABOUT);
    const HWND about = WaitForVisibleDialog(monitor.Running(), kAboutCaption);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(VisibleWindowsOf(monitor.Running(), L"#32770", kSettingsCaption).size(), 1u);
    ASSERT_TRUE(PressButton(about, IDOK));

    ASSERT_TRUE(PressButton(settings, IDOK));
    EXPECT_EQ(Ini(L"GeneralSetting", L"PollingInterval"), L"180");
    // The stored numbers mirror the buttons checked above: UseMax is 0 with the average selected,
    // and LimitType is 1 with the last count selected.
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"UseMax"), L"0");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"MLCMaxNum"), L"10000");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"SLCMaxNum"), L"100000");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"IDXMultiply"), L"100");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"LimitType"), L"1");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"LimitNum"), L"100");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"LimitDay"), L"30");
    // The names are joined by commas without blanks, the form in which the dialog can match them
    // again when it reads the file.
    EXPECT_EQ(Ini(L"AlertSetting", L"DialogAlerts"),
              L"Bad Block Full Flag,ECC Fail Count,Erase Failure Block Count,Program Failure Block Count,"
              L"Read Error Rate,Read Failure Block Count");
    EXPECT_EQ(Ini(L"AlertSetting", L"BalloonAlerts"), L"Good Block Count");
    EXPECT_EQ(Ini(L"GeneralSetting", L"StartUp"), L"<missing>") << "not the dialog's";
    EXPECT_EQ(monitor.Exit(), 0u);
}

// Values from the file go through the dialog and back: odd ones are shown as they stand, and OK
// stores the accepted groups while a rejected one leaves its keys alone.
TEST_F(MonitorFrame, TheSettingsShowTheFileAndOkKeepsARejectedGroup)
{
    monitor.SetIni(L"GeneralSetting", L"PollingInterval", L"3");
    monitor.SetIni(L"LifeSpanEstimationSetting", L"IDXMultiply", L"115");
    // Split at the comma, the second name keeps its leading blank and matches no row, so Good
    // Block Count shows as none. ECC Fail Count is in both lists, and there the dialog setting
    // wins.
    monitor.SetIni(L"AlertSetting", L"BalloonAlerts", L"ECC Fail Count, Good Block Count");
    monitor.SetIni(L"AlertSetting", L"DialogAlerts", L"ECC Fail Count,Read Error Rate");
    ASSERT_TRUE(monitor.Start());
    PostCommand(monitor.MainWindow(), IDM_SETTINGS);
    const HWND settings = WaitForSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_POLLING), L"3") << "below the spin range, shown as it is";
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_IDX_MULTIPLY), L"115");
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_ECC_FAIL_DIALOG)) << "in both lists";
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_GOOD_BLOCK_NONE)) << "the name with a blank is no row's";
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_READ_ERROR_RATE_DIALOG));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_NONE));

    // The two limits are refused together and neither key is written, while the 12 for LimitNum
    // belongs to another group and is still saved.
    SetDlgItemTextW(settings, IDC_SETTINGS_MLC_LIMIT, L"5");
    SetDlgItemTextW(settings, IDC_SETTINGS_SLC_LIMIT, L"0");
    SetDlgItemTextW(settings, IDC_SETTINGS_LIMIT_NUM, L"12");
    ASSERT_TRUE(PressButton(settings, IDOK));
    EXPECT_EQ(Ini(L"GeneralSetting", L"PollingInterval"), L"3");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"MLCMaxNum"), L"<missing>");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"SLCMaxNum"), L"<missing>");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"IDXMultiply"), L"115");
    EXPECT_EQ(Ini(L"LifeSpanEstimationSetting", L"LimitNum"), L"12");
    // The balloon list becomes empty: ECC Fail Count went to the dialog list and the name with the
    // blank was never taken up, so no row is left on balloon.
    EXPECT_EQ(Ini(L"AlertSetting", L"BalloonAlerts"), L"");
    EXPECT_EQ(Ini(L"AlertSetting", L"DialogAlerts"), L"ECC Fail Count,Read Error Rate");
    EXPECT_EQ(monitor.Exit(), 0u);
}

TEST_F(MonitorFrame, CancelSavesNothing)
{
    ASSERT_TRUE(monitor.Start());
    PostCommand(monitor.MainWindow(), IDM_SETTINGS);
    const HWND settings = WaitForSettings();
    ASSERT_NE(settings, nullptr);
    SetDlgItemTextW(settings, IDC_SETTINGS_POLLING, L"60");
    ASSERT_TRUE(PressButton(settings, IDCANCEL));
    // The test sets no ini value itself, so a file here could only have come from the program; its
    // absence shows that Cancel wrote nothing at all.
    EXPECT_FALSE(fs::exists(monitor.Ini()));
    // Opened again, the dialog shows the interval that stayed.
    PostCommand(monitor.MainWindow(), IDM_SETTINGS);
    const HWND again = WaitForSettings();
    ASSERT_NE(again, nullptr);
    // The typed 60 must be gone from memory as well as from the file, otherwise the reopened
    // dialog would show it.
    EXPECT_EQ(ReadDialogItemText(again, IDC_SETTINGS_POLLING), L"180");
    ASSERT_TRUE(PressButton(again, IDCANCEL));
    EXPECT_EQ(monitor.Exit(), 0u);
}

TEST_F(MonitorFrame, TheAboutBoxIsTopmostAndOpensOnce)
{
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kAbout));
    const HWND about = WaitForVisibleDialog(monitor.Running(), kAboutCaption);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(GetWindowLongW(about, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The command is sent, not posted, so it returns only after the monitor has handled it, and
    // the count on the next line cannot run too early.
    EXPECT_TRUE(monitor.SendCommandWithin(IDM_ABOUT, 3000)) << "a second about box would not return";
    EXPECT_EQ(VisibleWindowsOf(monitor.Running(), L"#32770", kAboutCaption).size(), 1u);
    ASSERT_TRUE(PressButton(about, IDOK));
    // Unlike the drive window, which is only hidden, the about box is destroyed on OK.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    EXPECT_EQ(monitor.Exit(), 0u);
}

TEST_F(MonitorFrame, ALeftClickShowsTheDriveWindowAndTheUnusedCommandsDoNothing)
{
    ASSERT_TRUE(monitor.Start());
    // Both commands are sent and waited for, so a dialog they opened would already exist, or would
    // hold up the call, by the time the windows are listed.
    EXPECT_TRUE(monitor.SendCommandWithin(IDM_TEMP, 3000));
    EXPECT_TRUE(monitor.SendCommandWithin(IDM_HELP_ABOUT, 3000));
    EXPECT_TRUE(VisibleWindowsOf(monitor.Running(), L"#32770", nullptr).empty());
    ASSERT_TRUE(PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    // An owned window stays above its owner and is destroyed along with it.
    EXPECT_EQ(GetWindow(drive, GW_OWNER), monitor.MainWindow());
    EXPECT_EQ(monitor.Exit(), 0u);
}

// The history log of the simulated drive gets a row whenever its watched values change, which
// they do every few reads: with a one-second interval the timer's polls add rows.
TEST_F(MonitorFrame, TheTimerPollsAtTheIntervalOfTheFile)
{
    monitor.SetIni(L"GeneralSetting", L"PollingInterval", L"1");
    ASSERT_TRUE(monitor.Start());
    const fs::path log = monitor.Folder() / L"SIMDRIVE BF 64GB_SIMBF0911A00012345.csv";
    // Counts the lines afresh on each call. While the file does not exist yet the result is -2,
    // which simply keeps the wait going.
    const auto rows = [&log] {
        std::ifstream file(log, std::ios::binary);
        std::string line;
        int count = 0;
        while (std::getline(file, line)) {
            ++count;
        }
        return count - 2;  // the two header lines
    };
    // Three rows mean five lines in the file. The limit of 20 seconds is generous because a poll
    // adds a row only when a watched value has changed, not every second.
    EXPECT_TRUE(WaitUntil([&] { return rows() >= 3; }, 20000)) << rows() << " rows in " << log.string();
    EXPECT_EQ(monitor.Exit(), 0u);
}

}  // namespace
