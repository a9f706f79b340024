// Entry of QXMonitor.
#include "core/qx_smart.h"
#include "drive/simulation/simulation_folder.h"
#include "monitor/main_window_win.h"
#include "monitor/resource_text_win.h"
#include "monitor/private_profile_file.h"
#include "monitor/report_command_win.h"
#include "monitor/settings_file.h"
#include "monitor/settings_load.h"
#include "optimizer/optimizer_dialog_win.h"
#include "resources/resource.h"
#include "util/debug_log.h"
#include "util/program_locale.h"
#include "util/single_instance.h"
#include "util/ui_language_selection.h"

#include <windows.h>

namespace {

constexpr wchar_t kProgramName[] = L"QXMonitor";
constexpr wchar_t kAlreadyOpened[] = L"Already Opened!";
constexpr wchar_t kNoSuitableDrive[] = L"No Suitable Drive!";

void ShowStartupMessage(const wchar_t* text)
{
    FlushDebugLog();
    MessageBoxW(nullptr, text, kProgramName, MB_OK | MB_SYSTEMMODAL);
}

int RunMessageLoop(HINSTANCE instance, MainWindow& mainWindow, HWND window)
{
    const HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The drive window is modeless: its keys reach it only through its dialog manager.
        if (!TranslateAcceleratorW(window, accelerators, &message) && !mainWindow.HandleDriveWindowKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    SetProgramLocale();
    // "/report" reads the drives once and prints; it runs beside a tray monitor and shows nothing.
    const ReportOptions options = ParseCommandLine(ProgramArguments());
    if (options.mode != RunMode::Tray) {
        UseEnvironmentSimulation();
        const int code = RunReportCommand(instance, options);
        FlushDebugLog();
        return code;
    }
    SelectUiLanguage(SettingsFilePath());
    UseEnvironmentSimulation();
    if (!ClaimSingleInstance(kProgramName)) {
        ShowStartupMessage(kAlreadyOpened);
        return 0;
    }
    // Which drive families to keep is known before the drive set is made.
    PrivateProfileFile settings(SettingsFilePath());
    const bool allSSDs = LoadDriveFamilies(settings);
    // Makes the drive set (flash table, discovery, first reads) and the first refresh, which no
    // observer sees yet: it only tells whether there is anything to monitor.
    CQXSmart& smart = CQXSmart::Instance(allSSDs);
    if (smart.Statuses().empty()) {
        ShowStartupMessage(kNoSuitableDrive);
        return 0;
    }
    MainWindow mainWindow(instance, SettingsFilePath(), smart);
    const std::wstring title = LoadResourceText(instance, IDS_APP_TITLE);
    const std::wstring className = LoadResourceText(instance, IDS_CLASS_NAME);
    MainWindow::RegisterWindowClass(instance, className);
    const HWND window = mainWindow.Create(className, title);
    if (window == nullptr) {
        return 0;
    }
    const int code = RunMessageLoop(instance, mainWindow, window);
    FlushDebugLog();
    return code;
}
