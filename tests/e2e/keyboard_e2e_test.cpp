// Every key of the running monitor's windows, pressed as the keyboard gives it (SendInput to the
// foreground window): one table of key and effect per window, the menu's access keys, the drive
// window's Ctrl+C, access keys and graph keys, and the settings and optimiser dialogs' access keys.
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A key's effect is waited for until it shows. The patience is for a loaded machine (both builds'
// tests side by side on two cores), where a Copy under Wine has been seen to take over 3 s.
constexpr DWORD kKeyTimeoutMs = 10000;

enum Modifier { kNone = 0, kAlt = 1, kCtrl = 2 };

void AddKey(std::vector<INPUT>& inputs, WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
}

// The key with its modifier held around it.
void PressKey(WORD key, int modifiers = kNone)
{
    std::vector<INPUT> inputs;
    const WORD held = (modifiers & kAlt) ? VK_MENU : (modifiers & kCtrl) ? VK_CONTROL : 0;
    if (held != 0) {
        AddKey(inputs, held, 0);
    }
    AddKey(inputs, key, 0);
    AddKey(inputs, key, KEYEVENTF_KEYUP);
    if (held != 0) {
        AddKey(inputs, held, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TurnWheel(int notches)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    SendInput(1, &input, sizeof input);
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool Checked(HWND dialog, int id)
{
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The same picture but for the bottom rows, which the detail page below overlaps and paints over
// when it happens to paint after the graph.
bool SameShot(const Screenshot& a, const Screenshot& b)
{
    constexpr int kCoveredRows = 10;
    if (a.width != b.width || a.height != b.height || a.height <= kCoveredRows) {
        return false;
    }
    const auto end = static_cast<std::ptrdiff_t>(a.width) * (a.height - kCoveredRows);
    return std::equal(a.pixels.begin(), a.pixels.begin() + end, b.pixels.begin());
}

// What the key must do, seen from outside the program.
enum class Effect {
    kFocus,      // the control has the focus
    kChecks,     // the radio button is checked
    kToggles,    // the check box changes its state
    kCopies,     // the report is on the clipboard
    kMasks,      // the serial number on the Barefoot page is masked (Update read the switch)
    kMoves,      // the graph shows another part of the history
    kFits,       // the graph shows the fitted view again
};

struct KeyCase {
    const char* name;
    WORD key;  // a virtual key; 0 for a wheel notch away from the user
    int modifiers;
    Effect effect;
    int control;  // the control the effect is seen on
};

BOOL CALLBACK TakeBarefootPage(HWND window, LPARAM context)
{
    if (GetDlgItem(window, IDC_BAREFOOT_SERIAL) != nullptr && GetDlgItem(window, IDC_JMF_FLASH_ID) == nullptr) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

class KeyboardProgram : public testing::Test {
protected:
    void SetUp() override
    {
        backup_ = std::make_unique<ValueBackup>();
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
        monitor_.SetIni(L"GeneralSetting", L"ShowWarningDialog", L"0");
        ASSERT_TRUE(monitor_.Start());
    }
    void TearDown() override
    {
        if (!ended_) {
            EXPECT_EQ(monitor_.Exit(), 0u);
        }
        backup_.reset();
    }

    // Presses each row's key in window and checks its effect there.
    void PressEach(HWND window, const std::vector<KeyCase>& cases)
    {
        HWND page = nullptr;
        EnumChildWindows(window, TakeBarefootPage, reinterpret_cast<LPARAM>(&page));
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.name);
            const HWND control = GetDlgItem(window, c.control);
            ASSERT_NE(control, nullptr);
            const bool wasChecked = Checked(window, c.control);
            Screenshot before;
            if (c.effect == Effect::kMoves || c.effect == Effect::kFits) {
                before = CaptureWindow(control);
            }
            if (c.effect == Effect::kCopies) {
                ASSERT_TRUE(WriteClipboardText(L"before"));
            }
            if (c.effect == Effect::kMasks) {
                // The switch set without its command: only an update shows it.
                SendMessageW(GetDlgItem(window, IDC_DRIVE_HIDE_SERIAL), BM_SETCHECK, BST_CHECKED, 0);
            }
            if (c.key == 0) {
                TurnWheel(1);
            } else {
                PressKey(c.key, c.modifiers);
            }
            switch (c.effect) {
            case Effect::kFocus:
                EXPECT_TRUE(WaitUntil([&] { return FocusOf(window) == control; }, kKeyTimeoutMs))
                    << "focus on " << GetDlgCtrlID(FocusOf(window));
                if (c.control == IDC_DRIVE_GRAPH && fitted_.pixels.empty()) {
                    fitted_ = SettledShot(control);  // with its focus rectangle
                }
                break;
            case Effect::kChecks:
                EXPECT_TRUE(WaitUntil([&] { return Checked(window, c.control); }, kKeyTimeoutMs));
                break;
            case Effect::kToggles:
                EXPECT_TRUE(WaitUntil([&] { return Checked(window, c.control) != wasChecked; }, kKeyTimeoutMs));
                break;
            case Effect::kCopies:
                EXPECT_TRUE(WaitUntil(
                    [] { return ReadClipboardText().value_or(L"").rfind(L"-------QXMonitor", 0) == 0; },
                    kKeyTimeoutMs));
                break;
            case Effect::kMasks:
                ASSERT_NE(page, nullptr);
                EXPECT_TRUE(WaitUntil([&] { return ReadDialogItemText(page, IDC_BAREFOOT_SERIAL) == L"**********"; },
                                      kKeyTimeoutMs));
                break;
            case Effect::kMoves:
                EXPECT_TRUE(WaitUntil([&] { return !SameShot(CaptureWindow(control), before); }, kKeyTimeoutMs));
                SettledShot(control);
                break;
            case Effect::kFits:
                EXPECT_TRUE(WaitUntil([&] { return SameShot(CaptureWindow(control), fitted_); }, kKeyTimeoutMs));
                break;
            }
        }
    }

    // The control's picture once two in a row are the same: painting is done.
    static Screenshot SettledShot(HWND control)
    {
        Screenshot last = CaptureWindow(control);
        for (int i = 0; i < 50; ++i) {
            Sleep(50);
            Screenshot next = CaptureWindow(control);
            if (SameShot(next, last)) {
                break;
            }
            last = std::move(next);
        }
        return last;
    }

    HWND OpenDialogFromMenu(WORD key, const wchar_t* caption)
    {
        if (monitor_.OpenMenu() == nullptr) {
            return nullptr;
        }
        PressKey(key);
        return WaitForVisibleDialog(monitor_.Running(), caption);
    }

    MonitorProgram monitor_{FreshTestFolder()};
    std::unique_ptr<ValueBackup> backup_;
    Screenshot fitted_;  // the graph as the drive window first showed it
    bool ended_ = false;
};

TEST_F(KeyboardProgram, DriveWindow)
{
    ASSERT_TRUE(PostNotifyIconCallback(monitor_.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor_.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    ASSERT_TRUE(WaitUntil([drive] { return GetForegroundWindow() == drive && FocusOf(drive) != nullptr; }));
    const HWND graph = GetDlgItem(drive, IDC_DRIVE_GRAPH);
    EXPECT_TRUE(WaitUntil([graph] { return ReadText(graph).rfind(L"Graph: TEC: ", 0) == 0; }))
        << "its name for a screen reader: " << ReadText(graph);
    const std::vector<KeyCase> cases = {
        {"Ctrl+C copies the report", 'C', kCtrl, Effect::kCopies, IDC_DRIVE_COPY},
        {"Alt+C presses Copy", 'C', kAlt, Effect::kCopies, IDC_DRIVE_COPY},
        {"Alt+T switches the tooltips", 'T', kAlt, Effect::kToggles, IDC_DRIVE_DISABLE_TOOLTIPS},
        {"Alt+T again", 'T', kAlt, Effect::kToggles, IDC_DRIVE_DISABLE_TOOLTIPS},
        {"Alt+U presses Update", 'U', kAlt, Effect::kMasks, IDC_DRIVE_UPDATE},
        {"Alt+H switches the serial number", 'H', kAlt, Effect::kToggles, IDC_DRIVE_HIDE_SERIAL},
        {"Alt+D goes to the drive list", 'D', kAlt, Effect::kFocus, IDC_DRIVE_LIST},
        {"Tab goes on to the graph", VK_TAB, kNone, Effect::kFocus, IDC_DRIVE_GRAPH},
        {"Left pans back", VK_LEFT, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"Home fits again", VK_HOME, kNone, Effect::kFits, IDC_DRIVE_GRAPH},
        {"Up pans up", VK_UP, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"Right pans on", VK_RIGHT, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"Down pans down", VK_DOWN, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"Home fits again", VK_HOME, kNone, Effect::kFits, IDC_DRIVE_GRAPH},
        {"+ zooms in", VK_ADD, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"- zooms out", VK_SUBTRACT, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"the wheel zooms", 0, kNone, Effect::kMoves, IDC_DRIVE_GRAPH},
        {"Home fits again", VK_HOME, kNone, Effect::kFits, IDC_DRIVE_GRAPH},
        {"Alt+D leaves the graph", 'D', kAlt, Effect::kFocus, IDC_DRIVE_LIST},
        {"Alt+G comes back to it", 'G', kAlt, Effect::kFocus, IDC_DRIVE_GRAPH},
    };
    // The wheel goes where the mouse is: over the graph.
    RECT area{};
    GetWindowRect(graph, &area);
    SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    PressEach(drive, cases);
}

TEST_F(KeyboardProgram, SettingsDialog)
{
    const HWND settings = OpenDialogFromMenu('S', kSettingsCaption);
    ASSERT_NE(settings, nullptr) << "S in the menu opens the settings";
    ASSERT_TRUE(WaitUntil([settings] { return GetForegroundWindow() == settings; }));
    PressEach(settings, {
                            {"Alt+X: the maximum", 'X', kAlt, Effect::kChecks, IDC_SETTINGS_USE_MAXIMUM},
                            {"Alt+A: the average", 'A', kAlt, Effect::kChecks, IDC_SETTINGS_USE_AVERAGE},
                            {"Alt+L: the last changes", 'L', kAlt, Effect::kChecks, IDC_SETTINGS_LAST_COUNT},
                            {"Alt+T: the last days", 'T', kAlt, Effect::kChecks, IDC_SETTINGS_LAST_DAYS},
                            {"Alt+D: all data", 'D', kAlt, Effect::kChecks, IDC_SETTINGS_ALL_DATA},
                            {"Alt+P: the polling interval", 'P', kAlt, Effect::kFocus, IDC_SETTINGS_POLLING},
                            {"Alt+S: the SLC limit", 'S', kAlt, Effect::kFocus, IDC_SETTINGS_SLC_LIMIT},
                            {"Alt+M: the MLC limit", 'M', kAlt, Effect::kFocus, IDC_SETTINGS_MLC_LIMIT},
                            {"Alt+C: the Barefoot percent", 'C', kAlt, Effect::kFocus, IDC_SETTINGS_IDX_MULTIPLY},
                            {"Alt+I: the maximum's alert", 'I', kAlt, Effect::kFocus,
                             IDC_SETTINGS_ALERT_MAXIMUM_ERASE_NONE},
                            // A row's label leads to its checked button: this row warns by box.
                            {"Alt+K: the bad block flag's alert", 'K', kAlt, Effect::kFocus,
                             IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_DIALOG},
                        });
    ASSERT_TRUE(PressButton(settings, IDCANCEL));
}

TEST_F(KeyboardProgram, OptimizerDialog)
{
    const ScopedWindowsVersion version(L"win7");
    const HWND optimizer = OpenDialogFromMenu('O', kOptimizerCaption);
    ASSERT_NE(optimizer, nullptr) << "O in the menu opens the optimiser";
    ASSERT_TRUE(WaitUntil([optimizer] { return GetForegroundWindow() == optimizer; }));
    PressEach(optimizer, {
                             {"Alt+C: custom", 'C', kAlt, Effect::kChecks, IDC_OPTIMIZER_PAGEFILE_CUSTOM},
                             {"Alt+I: the initial size", 'I', kAlt, Effect::kFocus, IDC_OPTIMIZER_INITIAL_SIZE},
                             {"Alt+X: the maximum size", 'X', kAlt, Effect::kFocus, IDC_OPTIMIZER_MAXIMUM_SIZE},
                             {"Alt+S: system managed", 'S', kAlt, Effect::kChecks, IDC_OPTIMIZER_PAGEFILE_SYSTEM},
                             {"Alt+N: none", 'N', kAlt, Effect::kChecks, IDC_OPTIMIZER_PAGEFILE_NONE},
                             {"Alt+V: the drive", 'V', kAlt, Effect::kFocus, IDC_OPTIMIZER_DRIVES},
                             {"Alt+K: the disk", 'K', kAlt, Effect::kFocus, IDC_OPTIMIZER_DISKS},
                             {"Alt+W: the write cache", 'W', kAlt, Effect::kToggles, IDC_OPTIMIZER_WRITE_CACHE},
                             {"Alt+R: the read cache", 'R', kAlt, Effect::kToggles, IDC_OPTIMIZER_READ_CACHE},
                             {"Alt+7: the automatic page file", '7', kAlt, Effect::kToggles,
                              IDC_OPTIMIZER_AUTO_PAGEFILE},
                             {"Alt+7 again", '7', kAlt, Effect::kToggles, IDC_OPTIMIZER_AUTO_PAGEFILE},
                             {"Alt+8: 8.3 names", '8', kAlt, Effect::kToggles, IDC_OPTIMIZER_8DOT3_NAMES},
                             {"Alt+D: SuperFetch", 'D', kAlt, Effect::kToggles, IDC_OPTIMIZER_SUPERFETCH_TWEAK},
                             {"Alt+G: auto defrag", 'G', kAlt, Effect::kToggles, IDC_OPTIMIZER_AUTO_LAYOUT},
                             {"Alt+P: Prefetch", 'P', kAlt, Effect::kToggles, IDC_OPTIMIZER_PREFETCH},
                             {"Alt+J: the boot files", 'J', kAlt, Effect::kToggles, IDC_OPTIMIZER_BOOT_OPTIMIZE},
                             // Alt+Q, the large system cache, is for Windows XP: disabled here.
                             {"Alt+Z: the paged pool", 'Z', kAlt, Effect::kToggles, IDC_OPTIMIZER_PAGED_POOL},
                             {"Alt+L: last access", 'L', kAlt, Effect::kToggles, IDC_OPTIMIZER_LAST_ACCESS},
                             {"Alt+B: disable all", 'B', kAlt, Effect::kChecks, IDC_OPTIMIZER_PAGEFILE_NONE},
                             {"Alt+H: change all", 'H', kAlt, Effect::kFocus, IDC_OPTIMIZER_CHANGE_ALL},
                         });
    ASSERT_TRUE(PressButton(optimizer, IDCANCEL));
}

// The menu's keys choose without the arrows: A the about box, X the end of the program.
TEST_F(KeyboardProgram, NotificationMenu)
{
    const HWND about = OpenDialogFromMenu('A', kAboutCaption);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(PressButton(about, IDOK));
    ASSERT_NE(monitor_.OpenMenu(), nullptr);
    PressKey('X');
    EXPECT_EQ(monitor_.Running().WaitForExit(), 0u);
    ended_ = true;
}

}  // namespace
