#include "monitor/main_window_win.h"

#include "analysis/event_log.h"
#include "analysis/qx_alert.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "monitor/about_dialog_win.h"
#include "monitor/drive_window_win.h"
#include "monitor/exception_box.h"
#include "monitor/health_settings.h"
#include "monitor/logon_start_toggle.h"
#include "monitor/optimizer_drift_notice.h"
#include "monitor/notification_menu_state.h"
#include "monitor/polling_period.h"
#include "monitor/resource_text_win.h"
#include "monitor/settings_dialog_win.h"
#include "monitor/settings_file.h"
#include "monitor/settings_load.h"
#include "monitor/settings_table.h"
#include "monitor/system_logon_start.h"
#include "optimizer/optimizer_dialog_win.h"
#include "optimizer/optimizer_texts.h"
#include "analysis/alert_channel.h"
#include "resources/resource.h"
#include "util/clock.h"
#include "util/exe_directory.h"
#include "util/registry_access.h"
#include "util/ui_language.h"
#include "status/estimation_settings.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/registry_access.h"
#include "util/text_convert.h"

#include <ctime>
#include <shellapi.h>

#include <exception>
#include <utility>

namespace {

constexpr UINT_PTR kPollingTimerId = 100;
constexpr wchar_t kInitFailedCaption[] = L"Init Failed";
constexpr wchar_t kUpdateFailedCaption[] = L"Update Failed";
constexpr wchar_t kNotificationTip[] = L"QXMonitor";
constexpr std::size_t kResourceTextCapacity = 100;

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(sizeof path / sizeof path[0]));
    return std::wstring(path, length);
}

SettingsOwners Owners(std::uint32_t& pollingInterval, HealthSettings& health, bool allSSDs)
{
    return SettingsOwners{pollingInterval, EstimationSettings::Instance(), CQXAlert::Instance(), CQXLogger::Instance(),
                          health, allSSDs};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, std::wstring settingsFile, CQXSmart& smart)
    : instance_(instance),
      smart_(smart),
      settingsFile_(std::move(settingsFile)),
      file_(settingsFile_),
      pollingInterval_(kDefaultPollingInterval)
{
}

bool MainWindow::RegisterWindowClass(HINSTANCE instance, const std::wstring& className)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_LARGE));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    windowClass.lpszClassName = className.c_str();
    windowClass.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SMALL));
    return RegisterClassExW(&windowClass) != 0;
}

HWND MainWindow::Create(const std::wstring& className, const std::wstring& title)
{
    // The class menu in the process's language; the window owns it from here on.
    const HMENU menu = LoadLocalizedMenu(instance_, IDR_MAIN_MENU);
    const HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                        CW_USEDEFAULT, 0, nullptr, menu, instance_, this);
    if (window != nullptr) {
        UpdateWindow(window);
    } else if (menu != nullptr && IsMenu(menu)) {
        DestroyMenu(menu);  // a window that failed in WM_CREATE has destroyed it already
    }
    return window;
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Creation and the timer show their own failures; anything else that escapes a handler
    // (running out of memory) stops here, since nothing may unwind through the system.
    try {
        return self->Dispatch(message, wParam, lParam);
    } catch (const std::exception& e) {
        DebugLog() << "Main window message " << message << " failed: " << e.what() << std::endl;
    } catch (...) {
        DebugLog() << "Main window message " << message << " failed" << std::endl;
    }
    return 0;
}

LRESULT MainWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (shellRestartMessage_ != 0 && message == shellRestartMessage_) {
        OnShellRestart();
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case NotificationIcon::kCallbackMessage:
        OnNotifyIcon(lParam);
        return 0;
    case WM_TIMER:
        OnTimer();
        return 0;
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam);
        return TRUE;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam))) {
            return 0;
        }
        break;
    case WM_CLOSE:
        Exit();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// A standard exception of any step ends the program: the window goes, and with it the loop.
LRESULT MainWindow::OnCreate()
{
    if (!RunShowingException(window_, kInitFailedCaption, [this] { SetUp(); })) {
        DestroyWindow(window_);
        return -1;
    }
    return 0;
}

void MainWindow::SetUp()
{
    smart_.SetOwnerWindow(window_);
    icon_.Add(instance_, window_, IDI_LARGE, kNotificationTip);
    shellRestartMessage_ = NotificationIcon::ShellRestartMessage(window_);
    health_ = LoadHealthSettings(file_);
    SettingsOwners owners = Owners(pollingInterval_, health_, smart_.AllSSDs());
    LoadSettings(file_, owners, window_, [this](CObserver<CQXSmart>& observer) { smart_.Attach(&observer); });
    outlets_ = MakeOutlets();
    smart_.Attach(outlets_.get());
    smart_.SetFailureListener([this](const std::string& error) { outlets_->ReadFailed(error); });
    // The first notifying refresh: the alerts record it, the history log reads the histories.
    smart_.Refresh();
    outlets_->Started(smart_.Statuses().size());
    // From now on the alerts compare against what was logged last, also in an earlier run.
    CQXAlert::Instance().SetBaseline(CQXLogger::Instance().PreviousStatuses());
    menu_.Load(instance_, IDR_NOTIFY_MENU);
    StartTimer();
    CheckOptimizerDrift();
    diskNotification_.Register(window_);
    menu_.Apply(InitialNotificationMenuState(ReadSettingNumber(file_, kStartUpKey),
                                             GetWindowsVersion()));
    driveWindow_ = std::make_unique<DriveWindow>(instance_, smart_, CQXLogger::Instance(),
                                                 EstimationSettings::Instance());
    driveWindow_->SetVerdicts([this]() -> const std::vector<HealthVerdict>& { return outlets_->Health().Verdicts(); });
    driveWindow_->Create(window_);
}

// The event log's source is registered on the first start (and again when the program moved).
std::unique_ptr<MonitorOutlets> MainWindow::MakeOutlets()
{
    MonitorOutletOptions options;
    options.limits = health_.limits;
    options.channels = health_.channels;
    options.eventLog = options.channels.eventLog;
    options.prometheusFile = ReadSettingText(file_, kPrometheusFileKey);
    options.version = ToNarrow(LoadLocalizedString(instance_, IDS_VERSION, kResourceTextCapacity));
    options.header = ReportHeader{ToNarrow(LoadLocalizedString(instance_, IDS_APP_TITLE, kResourceTextCapacity)),
                                  options.version,
                                  ToNarrow(LoadLocalizedString(instance_, IDS_ABOUT_TEXT, kResourceTextCapacity))};
    options.useMax = [] { return EstimationSettings::Instance().UseMaximum(); };
    options.hideSerial = [this] { return ReadSettingNumber(file_, kHideSerialKey) != 0; };
    options.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    options.showTray = [this](const std::vector<TrayDrive>& drives) { ShowTray(drives); };
    if (options.eventLog) {
        RegisterEventLogSource(Registry(), ProgramPath());
    }
    return std::make_unique<MonitorOutlets>(CQXAlert::Instance(), CQXLogger::Instance(), std::move(options));
}

// The icon's form follows the worst drive; its tip names each drive.
void MainWindow::ShowTray(const std::vector<TrayDrive>& drives)
{
    static const int kIcons[] = {IDI_LARGE, IDI_HEALTH_CAUTION, IDI_HEALTH_BAD, IDI_HEALTH_UNKNOWN};
    const VerdictNames names = {LoadLocalizedString(instance_, IDS_HEALTH_GOOD, kResourceTextCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_CAUTION, kResourceTextCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_BAD, kResourceTextCapacity),
                                LoadLocalizedString(instance_, IDS_HEALTH_UNKNOWN, kResourceTextCapacity)};
    icon_.Update(kIcons[static_cast<std::size_t>(WorstVerdict(drives))],
                 TrayTip(kNotificationTip, drives, names, NotificationIcon::kTipCapacity));
}

void MainWindow::OnNotifyIcon(LPARAM mouseMessage)
{
    switch (mouseMessage) {
    case WM_RBUTTONDOWN:
        menu_.ShowAtCursor(window_);
        break;
    case WM_LBUTTONDOWN:
        if (driveWindow_) {
            driveWindow_->Show();
        }
        break;
    case NIN_BALLOONUSERCLICK:
        if (driftBalloonShown_) {
            driftBalloonShown_ = false;
            OpenOptimizer();
        }
        break;
    case NIN_BALLOONTIMEOUT:
    case NIN_BALLOONHIDE:
        driftBalloonShown_ = false;  // a later balloon is an alert's
        break;
    default:
        break;
    }
}

// The optimiser's files sit beside the program, as the monitor's do.
void MainWindow::CheckOptimizerDrift()
{
    driftSchedule_.Checked(LocalNow());
    if (!IsOptimizerSupported(GetWindowsVersion())) {
        return;
    }
    const std::optional<SettingsDrift> drift = FindSettingsDrift(GetExeDirectory(), Registry());
    const std::string toldLast = file_.ReadNarrowText(ToNarrow(kGeneralSection), ToNarrow(kOptimizerDriftToldKey), "");
    const std::optional<std::wstring> text = DriftNoticeText(drift, toldLast, CurrentUiLanguage());
    if (!text) {
        return;
    }
    // Through the alerts' balloon channel; its text is narrow, in the program's code page.
    const NotificationWindow notificationWindow = window_;
    AlertChannelContext context;
    context.notificationWindow = &notificationWindow;
    Alert alert;
    alert.title = kDriftNoticeTitle;
    alert.text = ToNarrow(*text);
    MakeBalloonChannel(context)->Raise(alert);
    driftBalloonShown_ = true;
    file_.WriteNarrowText(ToNarrow(kGeneralSection), ToNarrow(kOptimizerDriftToldKey), DriftSignature(*drift));
    DebugLog() << "Optimizer settings changed back: " << drift->changedBack.size() << " in "
               << ToNarrow(drift->undoFile) << std::endl;
}

// A restarted shell has forgotten the icon; without it the monitor could not be reached.
void MainWindow::OnShellRestart()
{
    if (!icon_.AddAgain()) {
        DebugLog() << "Notification icon not added again after the shell restarted" << std::endl;
    }
}

void MainWindow::OnTimer()
{
    if (driftSchedule_.Due(LocalNow())) {
        CheckOptimizerDrift();
    }
    const bool rediscover = rediscovery_.OnPoll(GetTickCount(), PollingPeriodMs(pollingInterval_));
    RunShowingException(window_, kUpdateFailedCaption, [this, rediscover] {
        if (rediscover) {
            smart_.Rediscover();
        } else {
            smart_.Refresh();
        }
    });
}

// A disk attached or removed: the drives are looked for again at once, or at the first poll
// after a poll period has passed since the last time.
void MainWindow::OnDeviceChange(WPARAM event)
{
    if (!IsDriveArrivalOrRemoval(event) ||
        !rediscovery_.OnDeviceChange(GetTickCount(), PollingPeriodMs(pollingInterval_))) {
        return;
    }
    RunShowingException(window_, kUpdateFailedCaption, [this] { smart_.Rediscover(); });
}

bool MainWindow::OnCommand(UINT command)
{
    switch (command) {
    case IDM_SETTINGS:
        OpenSettings();
        return true;
    case IDM_OPTIMIZER:
        OpenOptimizer();
        return true;
    case IDM_ABOUT:
        OpenAbout();
        return true;
    case IDM_STARTUP:
        ToggleStartUp();
        return true;
    case IDM_EXIT:
    case IDM_FILE_EXIT:
        Exit();
        return true;
    default:
        return false;
    }
}

// The window is never shown; there is nothing to paint.
void MainWindow::OnPaint()
{
    ValidateRect(window_, nullptr);
}

// Also the end of a failed creation, which never reaches Exit: the icon must not outlive us.
void MainWindow::OnDestroy()
{
    // The outlets stay attached: no refresh comes after the window, and they live as long.
    if (outlets_) {
        outlets_->Stopped();
    }
    diskNotification_.Unregister();
    icon_.Remove();
    menu_.Destroy();
    PostQuitMessage(0);
}

// The timer goes on ticking while the dialog runs (its loop is ours), and starts afresh after
// it, whether or not the interval changed.
void MainWindow::OpenSettings()
{
    const HealthSettings before = health_;
    const bool ran = settingsOpen_.RunOnce([this] {
        SettingsOwners owners = Owners(pollingInterval_, health_, smart_.AllSSDs());
        RunSettingsDialog(instance_, window_, file_, owners, settingsOpenedBefore_);
    });
    if (ran) {
        KillTimer(window_, kPollingTimerId);
        StartTimer();
        TakeHealthSettings(before);
    }
}

// New limits judge the drives as last read at once, so that the icon and the alerts need not
// wait for the next poll; the event log's source is registered when its channel comes on.
void MainWindow::TakeHealthSettings(const HealthSettings& before)
{
    if (!outlets_ || (health_.limits == before.limits && health_.channels == before.channels)) {
        return;
    }
    if (health_.channels.eventLog && !before.channels.eventLog) {
        RegisterEventLogSource(Registry(), ProgramPath());
    }
    outlets_->TakeHealthOptions(health_.limits, health_.channels);
    if (!(health_.limits == before.limits)) {
        RunShowingException(window_, kUpdateFailedCaption,
                            [this] { outlets_->UpdateFrom(smart_.Statuses(), smart_.States()); });
    }
}

void MainWindow::OpenOptimizer()
{
    optimizerOpen_.RunOnce([this] { ::OpenOptimizer(window_, settingsFile_, CurrentOptimizerMessages().monitorWarning); });
}

void MainWindow::OpenAbout()
{
    aboutOpen_.RunOnce([this] { RunAboutDialog(instance_, window_); });
}

void MainWindow::ToggleStartUp()
{
    const std::wstring name = LoadResourceText(instance_, IDS_APP_TITLE);
    ToggleLogonStart(menu_.IsChecked(IDM_STARTUP), name, SystemLogonStartPlatform(), file_,
                     [this](bool checked) { menu_.SetChecked(IDM_STARTUP, checked); });
}

void MainWindow::StartTimer()
{
    SetTimer(window_, kPollingTimerId, PollingPeriodMs(pollingInterval_), nullptr);
}

void MainWindow::Exit()
{
    icon_.Remove();
    menu_.Destroy();
    DestroyWindow(window_);
}
