#pragma once
// The monitor's hidden main window: it owns the notification icon and its menu, runs the
// polling timer and opens the other windows. It is never shown.
#include "core/qx_smart.h"
#include "monitor/disk_notification_win.h"
#include "monitor/drive_window_win.h"
#include "monitor/health_settings.h"
#include "monitor/monitor_outlets.h"
#include "monitor/notification_icon_win.h"
#include "monitor/notification_menu_win.h"
#include "monitor/open_dialog_flag.h"
#include "monitor/private_profile_file.h"
#include "monitor/rediscovery_gate.h"
#include "optimizer/settings_drift.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class MainWindow {
public:
    // Over the program's monitored drives, made before the window.
    MainWindow(HINSTANCE instance, std::wstring settingsFile, CQXSmart& smart);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static bool RegisterWindowClass(HINSTANCE instance, const std::wstring& className);
    // Creates the window (its creation sets everything up); nullptr when that failed.
    HWND Create(const std::wstring& className, const std::wstring& title);

    // The drive window's keys for the message loop: true when message was handled there.
    bool HandleDriveWindowKeys(MSG& message) { return driveWindow_ && driveWindow_->HandleKeyboard(message); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT OnCreate();
    void SetUp();
    std::unique_ptr<MonitorOutlets> MakeOutlets();
    void ShowTray(const std::vector<TrayDrive>& drives);
    void OnNotifyIcon(LPARAM mouseMessage);
    void OnShellRestart();
    void OnTimer();
    void OnDeviceChange(WPARAM event);
    bool OnCommand(UINT command);
    void OnPaint();
    void OnDestroy();

    void OpenSettings();
    // Hands the settings dialog's health settings to the outlets when they changed.
    void TakeHealthSettings(const HealthSettings& before);
    void OpenOptimizer();
    // Tells once, in a balloon, when Windows has put back what the optimiser last changed.
    void CheckOptimizerDrift();
    void OpenAbout();
    void ToggleStartUp();
    void StartTimer();
    void Exit();

    HINSTANCE instance_;
    CQXSmart& smart_;
    std::wstring settingsFile_;
    PrivateProfileFile file_;
    HWND window_ = nullptr;
    std::uint32_t pollingInterval_;
    HealthSettings health_;  // the verdict's limits and channels, loaded at start, changed by the settings dialog
    NotificationIcon icon_;
    UINT shellRestartMessage_ = 0;
    NotificationMenu menu_;
    OpenDialogFlag settingsOpen_;
    bool settingsOpenedBefore_ = false;  // the estimations are recomputed at the first opening
    OpenDialogFlag optimizerOpen_;
    OpenDialogFlag aboutOpen_;
    RediscoveryGate rediscovery_;
    DriftSchedule driftSchedule_;
    bool driftBalloonShown_ = false;  // a click on the balloon shown now opens the optimiser
    DiskNotification diskNotification_;
    std::unique_ptr<MonitorOutlets> outlets_;   // the verdicts' alerts, the metrics file, the event log
    std::unique_ptr<DriveWindow> driveWindow_;  // made with the window, hidden until the icon is clicked
};
