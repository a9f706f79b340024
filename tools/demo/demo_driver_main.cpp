// The demo's own hands, for a machine without a person at its screen:
//   QXDemoDriver --history=FOLDER
//       writes the prepared history beside the monitor in FOLDER;
//   QXDemoDriver --qxmonitor=EXE --shots=FOLDER
//       starts the monitor (on the simulated drives QX_SIMULATION_DIR names), opens the drive
//       window as a click on the icon does, saves what the screen shows, presses Copy and prints
//       the report, opens the icon's menu, and ends the monitor with "終了";
//   QXDemoDriver --device-change=arrival
//       tells the running monitor that a disk arrived, as Windows does (tools/soak.sh);
//   QXDemoDriver --dialogs=shown
//       answers the screen's questions as a person going on would and prints the dialogs and
//       boxes that stay (the README test, for a program started by hand); 0 when a dialog shows.
#include "resources/resource.h"
#include "tools/automation/automation.h"
#include "tools/automation/automation_failure.h"
#include "tools/automation/monitor_program.h"
#include "tools/demo/demo_history.h"
#include "tools/demo/shown_dialogs.h"

#include <windows.h>
#include <commctrl.h>

#include <dbt.h>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kExitCommand = 40005;
// Long enough for the graph to be painted and the icon to be shown.
constexpr DWORD kSettleMs = 1500;
// A program started by hand shows its first dialog within this time, on a slow machine too.
constexpr DWORD kDialogsWaitMs = 15000;

void Print(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                            nullptr);
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

bool Save(const Screenshot& shot, const fs::path& file)
{
    const bool saved = SaveBmp(shot, file);
    Print((saved ? L"Screen saved: " : L"Screen not saved: ") + file.filename().wstring() + L"\n");
    return saved;
}

// The screen's top left, where Wine shows the icon's tray, the menu and the windows.
bool SaveScreen(const fs::path& file)
{
    return Save(CaptureScreen(RECT{0, 0, 640, 480}), file);
}

int WriteHistory(const fs::path& folder)
{
    const fs::path file = WriteDemoHistory(folder);
    if (file.empty()) {
        Print(L"Cannot write the prepared history in " + folder.wstring() + L"\n");
        return 1;
    }
    Print(L"Prepared history: " + file.filename().wstring() + L"\n");
    const fs::path nvmeFile = WriteDemoNVMeHistory(folder);
    if (nvmeFile.empty()) {
        Print(L"Cannot write the prepared history in " + folder.wstring() + L"\n");
        return 1;
    }
    Print(L"Prepared history: " + nvmeFile.filename().wstring() + L"\n");
    const fs::path wornFile = WriteDemoWornHistory(folder);
    if (wornFile.empty()) {
        Print(L"Cannot write the prepared history in " + folder.wstring() + L"\n");
        return 1;
    }
    Print(L"Prepared history: " + wornFile.filename().wstring() + L"\n");
    return 0;
}

// Wine shows a balloon as a visible balloon tooltip.
BOOL CALLBACK FindBalloon(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && lstrcmpW(name, L"tooltips_class32") == 0 &&
        (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool NoBalloonShown()
{
    bool found = false;
    EnumWindows(FindBalloon, reinterpret_cast<LPARAM>(&found));
    return !found;
}

int DriveTheMonitor(const fs::path& monitorExe, const fs::path& shots)
{
    fs::create_directories(shots);
    Process monitor = Launch(monitorExe);
    const HWND main = WaitForWindow(monitor, kMainWindowClass, L"QXMonitor");
    if (main == nullptr) {
        Print(L"QXMonitor showed no window (it may have said why in a message box).\n");
        return 1;
    }
    WaitUntil(IsTrayShown);
    Sleep(kSettleMs);
    SaveScreen(shots / L"1-notification-icon.bmp");

    PostNotifyIconCallback(main, WM_LBUTTONDOWN);
    const HWND drive = WaitForVisibleDialog(monitor, L"QXMonitor");
    if (drive == nullptr) {
        Print(L"The drive window did not open.\n");
        return 1;
    }
    // The window opens on the drive that needs attention first (a worn-out one). The balloons of
    // the start go first, as they would for a person who waits a moment, so they cover nothing.
    Sleep(kSettleMs);
    WaitUntil(NoBalloonShown, 15000);
    Save(CaptureWindow(drive), shots / L"2-drive-window.bmp");
    if (PressButton(drive, IDC_DRIVE_COPY)) {
        const std::optional<std::wstring> report = ReadClipboardText();
        Print(L"\nThe report Copy put on the clipboard:\n\n" + report.value_or(L"(none)") + L"\n");
    }
    PressButton(drive, IDOK);

    PostNotifyIconCallback(main, WM_RBUTTONDOWN);
    if (WaitForWindow(monitor, kMenuClass, nullptr) != nullptr) {
        Sleep(kSettleMs / 3);
        SaveScreen(shots / L"3-menu.bmp");
        SendMessageTimeoutW(main, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, nullptr);
    }
    PostCommand(main, kExitCommand);
    const std::optional<DWORD> code = monitor.WaitForExit();
    Print(L"QXMonitor ended with code " + (code ? std::to_wstring(*code) : std::wstring(L"(none)")) + L"\n");
    return code == 0u && AutomationFailureCount() == 0 ? 0 : 1;
}

// A device arrival as Windows broadcasts it to top-level windows.
int SendDeviceArrival()
{
    const HWND main = FindWindowW(kMainWindowClass, L"QXMonitor");
    if (main == nullptr) {
        Print(L"No running QXMonitor\n");
        return 1;
    }
    DEV_BROADCAST_HDR arrival{sizeof arrival, DBT_DEVTYP_VOLUME, 0};
    DWORD_PTR result = 0;
    const bool sent = SendMessageTimeoutW(main, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&arrival),
                                          SMTO_ABORTIFHUNG, 5000, &result) != 0;
    return sent ? 0 : 1;
}

}  // namespace

int wmain()
{
    if (CommandLineOption(L"device-change") == L"arrival") {
        return SendDeviceArrival();
    }
    if (CommandLineOption(L"dialogs") == L"shown") {
        const AnsweredDialogs answered = AnswerDialogs(kDialogsWaitMs);
        Print(answered.report);
        return answered.dialogShown ? 0 : 1;
    }
    const std::wstring history = CommandLineOption(L"history");
    if (!history.empty()) {
        return WriteHistory(ToWindowsPath(history));
    }
    const std::wstring monitor = CommandLineOption(L"qxmonitor");
    const std::wstring shots = CommandLineOption(L"shots");
    if (monitor.empty() || shots.empty()) {
        Print(L"usage: QXDemoDriver --history=FOLDER | --qxmonitor=EXE --shots=FOLDER | --device-change=arrival | "
              L"--dialogs=shown\n");
        return 2;
    }
    return DriveTheMonitor(ToWindowsPath(monitor), ToWindowsPath(shots));
}
