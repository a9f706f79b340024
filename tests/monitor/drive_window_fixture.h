#pragma once
// The real drive window in the test process, over the shipped simulated drives (a Barefoot
// drive #1 and a JMF602 drive #2) with a prepared history of each, at a fixed present time.
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/simulated_device_io.h"
#include "core/ssd_smart.h"
#include "monitor/drive_window_win.h"
#include "tests/drive/simulated_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Handles the messages that wait, for about ms milliseconds.
void PumpMessages(DWORD ms = 50);

class DriveWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Item(int id) const { return GetDlgItem(window_, id); }
    // The page of dialog 123 (index 0) or 125 (index 1).
    HWND Page(std::size_t index) const;
    std::wstring PageText(std::size_t page, int control) const;
    static bool Shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    // A click on a button or check box, handled before this returns.
    void Click(int id) const;
    void SelectDrive(int index) const;
    unsigned Reads(unsigned long driveNumber);
    const CQXSmart::StatusList& Statuses() const { return smart_->Statuses(); }
    std::filesystem::path SettingsFile() const;

    std::filesystem::path folder_;  // the history logs
    SimulatedDeviceIo io_;
    std::unique_ptr<CSSDSmart> drives_;
    std::unique_ptr<CQXSmart> smart_;
    std::unique_ptr<CQXLogger> logger_;
    std::unique_ptr<DriveWindow> driveWindow_;
    HWND window_ = nullptr;
    unsigned readsBeforeWindow_ = 0;  // of each drive
    // Rows of each drive's prepared history, in drive order; a fixture may change them before
    // SetUp.
    std::vector<int> historyRows_ = {40, 40};

private:
    void AddShippedDrive(const wchar_t* file);
    void WriteHistories();
};
