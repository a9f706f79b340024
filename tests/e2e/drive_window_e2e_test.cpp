// The drive window of the running monitor: a left click on the icon shows it, Copy puts the
// report on the clipboard, the serial switch masks the page and OK stores it.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <vector>

namespace fs = std::filesystem;

namespace {

// Callback for EnumChildWindows: the context carries the address of the caller's HWND, which
// receives the first child that matches. FALSE ends the enumeration there; if nothing matches, the
// caller's variable keeps its null.
BOOL CALLBACK TakeBarefootPage(HWND window, LPARAM context)
{
    // GetDlgItem looks at direct children only, so a match is the page that itself holds the
    // serial field. A page that also has the flash id field is passed over.
    if (GetDlgItem(window, IDC_BAREFOOT_SERIAL) != nullptr && GetDlgItem(window, IDC_JMF_FLASH_ID) == nullptr) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

TEST(DriveWindowProgram, ShowCopyHideSerialOk)
{
    MonitorProgram monitor(FreshTestFolder());
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    wchar_t text[128] = {};
    // The list lives in another process; the system carries the text across for standard combo box
    // messages such as this one.
    SendMessageW(GetDlgItem(drive, IDC_DRIVE_LIST), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    HWND page = nullptr;
    EnumChildWindows(drive, TakeBarefootPage, reinterpret_cast<LPARAM>(&page));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ReadDialogItemText(page, IDC_BAREFOOT_SERIAL), L"SIMBF0911A00012345");

    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> report = ReadClipboardText();
    ASSERT_TRUE(report.has_value());
    // Searching backwards from position 0 can match at the very start or not at all, so 0 means
    // the report begins with this line.
    EXPECT_EQ(report->rfind(L"-------QXMonitor Version 0.4c-------\r\n", 0), 0u) << *report;
    EXPECT_NE(report->find(L"<Drive #1>\r\n"), std::wstring::npos);
    EXPECT_NE(report->find(L"Serial Number:               SIMBF0911A00012345\r\n"), std::wstring::npos);
    EXPECT_NE(report->find(L"Expected T.E.C.:             "), std::wstring::npos);
    EXPECT_NE(report->find(L"T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n"),
              std::wstring::npos);

    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_HIDE_SERIAL));
    // The mask is a fixed ten asterisks, although the serial number has 18 characters.
    EXPECT_EQ(ReadDialogItemText(page, IDC_BAREFOOT_SERIAL), L"**********");
    const fs::path shots = ToWindowsPath(CommandLineOption(L"shots"));
    fs::create_directories(shots);
    SaveBmp(CaptureWindow(drive), shots / L"drive_window_program.bmp");
    ASSERT_TRUE(PressButton(drive, IDOK));
    // The window is hidden, so visibility is what the wait has to watch.
    EXPECT_TRUE(WaitUntil([drive] { return !IsWindowVisible(drive); }));
    EXPECT_EQ(monitor.IniText(L"GeneralSetting", L"HideSerial"), L"1");
    EXPECT_EQ(monitor.IniText(L"GeneralSetting", L"DisableTooltips"), L"0");
    EXPECT_EQ(monitor.Exit(), 0u);
}

// GetFocus would answer only for the calling thread, so the focus is read from the thread that
// owns the window. Null means that the query failed or that no window of that thread has the
// focus.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    // The call fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Keys as the keyboard gives them, to the foreground window; shift is held around the key.
void PressKey(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    // Flags of 0 mean key down and KEYEVENTF_KEYUP means release; the events are played in the
    // order they are added.
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift) {
        add(VK_SHIFT, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift) {
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    }
    // One call for the whole series keeps other input from slipping between the events. Shift+Tab
    // is four events: Shift down, Tab down, Tab up, Shift up; a plain key is two.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Null means the click could not be posted or no window appeared. A handle promises only a visible
// window: the wait for foreground and focus can run out unnoticed, so a caller that depends on
// them has to check.
HWND ShowDriveWindow(MonitorProgram& monitor)
{
    if (!PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN)) {
        return nullptr;
    }
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    if (drive != nullptr) {
        // SendInput reaches whichever window is in the foreground, so keys pressed before this
        // point could go elsewhere.
        WaitUntil([drive] { return GetForegroundWindow() == drive && FocusOf(drive) != nullptr; });
    }
    return drive;
}

// Tab and Shift+Tab walk the controls; Enter and Esc each close the window as OK does, storing
// the switches.
TEST(DriveWindowProgram, KeyboardMovesFocusAndCloses)
{
    MonitorProgram monitor(FreshTestFolder());
    ASSERT_TRUE(monitor.Start());
    HWND drive = ShowDriveWindow(monitor);
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(GetForegroundWindow(), drive);
    const HWND first = FocusOf(drive);
    ASSERT_NE(first, nullptr);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(drive) != first; }, 3000));
    const HWND second = FocusOf(drive);
    EXPECT_EQ(GetParent(second), drive);
    PressKey(VK_TAB, true);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(drive) == first; }, 3000));

    // Each round toggles the switch before closing, so the stored value has to follow: if the
    // first round ends with 1 and the window keeps its state, the second ends with 0.
    for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        drive = ShowDriveWindow(monitor);
        ASSERT_NE(drive, nullptr);
        ASSERT_TRUE(PressButton(drive, IDC_DRIVE_HIDE_SERIAL));
        const bool hidden = IsDlgButtonChecked(drive, IDC_DRIVE_HIDE_SERIAL) == BST_CHECKED;
        // SetFocus does not work on another thread's window, so the dialog is asked to move the
        // focus itself; TRUE says that the first parameter is a control's handle. The key then
        // arrives at the list instead of the switch just pressed.
        SendMessageW(drive, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(drive, IDC_DRIVE_LIST)), TRUE);
        PressKey(key);
        EXPECT_TRUE(WaitUntil([drive] { return !IsWindowVisible(drive); }, 3000));
        // The switches are stored just after the window hides.
        EXPECT_TRUE(WaitUntil([&] { return monitor.IniText(L"GeneralSetting", L"HideSerial") == (hidden ? L"1" : L"0"); },
                              3000));
    }
    EXPECT_EQ(monitor.Exit(), 0u);
}

}  // namespace
