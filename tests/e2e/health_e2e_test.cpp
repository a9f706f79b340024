// The verdict as the whole monitor tells it under Wine: a drive that turns Bad opens one warning
// box across several polls, in both languages; the metrics file follows every poll; the event
// log's source is registered at start; the settings dialog shows the limits and channels, writes
// them, and the monitor judges by them at once.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// An NVMe drive at 40% of its life used, with its own temperature limits; serial tells the tests'
// drives apart.
std::string NVMeDrive(const char* serial)
{
    return std::string(R"([disk]
number = 6
size = 512110190592
model = SIMDRIVE NV 512GB
[nvme]
model = SIMDRIVE NV 512GB
serial = )") + serial + R"(
firmware = 3B7QCXE7
warning-temperature = 343
critical-temperature = 358
temperature = 311
available-spare = 100
spare-threshold = 10
percentage-used = 40
)";
}

// One that reports reliability degraded from its third health log read on: its first notification
// (the monitor reads it four times while it starts) already sees it Bad.
std::string FailingNVMe()
{
    return NVMeDrive("SIMNVBAD0000001") + "[script]\non 3- set nvme critical-warning 4\n";
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HealthProgram : public testing::TestWithParam<const wchar_t*> {
protected:
    HealthProgram() : monitor_(FreshTestFolder())
    {
        fs::remove(monitor_.Folder() / L"sim" / L"barefoot_64gb.drive");
        std::ofstream(monitor_.Folder() / L"sim" / L"failing_nvme.drive", std::ios::binary) << FailingNVMe();
        monitor_.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
        monitor_.SetIni(L"GeneralSetting", L"Language", GetParam());
        monitor_.SetIni(L"GeneralSetting", L"PrometheusFile", (monitor_.Folder() / L"qxmonitor.prom").c_str());
    }

    MonitorProgram monitor_;
};

TEST_P(HealthProgram, ABadDriveIsToldOnceAcrossPolls)
{
    ASSERT_TRUE(monitor_.Start());
    const HWND box = WaitForMessageBox(monitor_.Running(), kAlertCaption);
    ASSERT_NE(box, nullptr) << "a drive Bad at start is told";
    const std::wstring text = ReadMessageBox(box).text;
    EXPECT_NE(text.find(L"Drive #6 (SIMDRIVE NV 512GB)\nHealth: Bad\nCritical Warning: reliability degraded"),
              std::wstring::npos)
        << text;
    PressButton(box, IDOK);

    ASSERT_TRUE(PostNotifyIconCallback(monitor_.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor_.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    for (int poll = 0; poll < 3; ++poll) {
        ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));
    }
    EXPECT_EQ(WaitForMessageBox(monitor_.Running(), kAlertCaption, 1500), nullptr)
        << "nothing repeats while the verdict stays";
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> report = ReadClipboardText();
    ASSERT_TRUE(report.has_value());
    EXPECT_NE(report->find(L"Firmware Version:            3B7QCXE7\r\n"
                           L"Health Status:               Bad (Critical Warning: reliability degraded)\r\n"),
              std::wstring::npos)
        << "right after the drive's identity lines";
    // The window's first line: the verdict in the user's language, its reasons and temperature.
    const std::wstring line = ReadDialogItemText(drive, IDC_DRIVE_HEALTH);
    EXPECT_EQ(line, std::wstring(GetParam()) == L"en"
                        ? L"Bad: Critical Warning: reliability degraded | Temperature: 38C"
                        : L"異常: Critical Warning: reliability degraded | 温度: 38C");

    // The file is replaced on a thread of its own, soon after each poll.
    const fs::path metricsFile = monitor_.Folder() / L"qxmonitor.prom";
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(metricsFile).find("qxmonitor_drive_health") != std::string::npos; }));
    const std::string metrics = ReadFile(metricsFile);
    EXPECT_NE(metrics.find("qxmonitor_drive_health{drive=\"6\"} 2\n"), std::string::npos) << metrics;
    EXPECT_NE(metrics.find("qxmonitor_drive_life_used_ratio{drive=\"6\"} 0.4\n"), std::string::npos) << metrics;

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\QXMonitor",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    wchar_t file[MAX_PATH] = {};
    DWORD size = sizeof file;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"EventMessageFile", nullptr, &type, reinterpret_cast<BYTE*>(file), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_TRUE(fs::equivalent(fs::path(file), monitor_.Exe())) << "the program's own message table";
    EXPECT_TRUE(monitor_.Exit().has_value());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HealthProgram, testing::Values(L"ja", L"en"));

// Good at 40% life used until the settings make 35% Bad.
std::string HalfWornNVMe()
{
    return NVMeDrive("SIMNVHALF000001");
}

bool Checked(HWND dialog, int id)
{
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(HealthSettingsDialog, ShowsTheFileWritesOkAndTheMonitorJudgesByItAtOnce)
{
    MonitorProgram monitor(FreshTestFolder());
    fs::remove(monitor.Folder() / L"sim" / L"barefoot_64gb.drive");
    std::ofstream(monitor.Folder() / L"sim" / L"half_worn_nvme.drive", std::ios::binary) << HalfWornNVMe();
    monitor.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
    monitor.SetIni(L"HealthSetting", L"LifeCaution", L"85");
    monitor.SetIni(L"HealthSetting", L"HealthEventLog", L"0");
    ASSERT_TRUE(monitor.Start());
    EXPECT_EQ(WaitForMessageBox(monitor.Running(), kAlertCaption, 1000), nullptr) << "Good at start";

    PostCommand(monitor.MainWindow(), IDM_SETTINGS);
    const HWND settings = WaitForVisibleDialog(monitor.Running(), kSettingsCaption);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_LIFE_CAUTION), L"85");
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_LIFE_BAD), L"100");
    EXPECT_EQ(ReadDialogItemText(settings, IDC_SETTINGS_SATA_TEMPERATURE), L"60");
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_HEALTH_BALLOON));
    EXPECT_TRUE(Checked(settings, IDC_SETTINGS_HEALTH_DIALOG));
    EXPECT_FALSE(Checked(settings, IDC_SETTINGS_HEALTH_EVENT_LOG));

    SetDlgItemTextW(settings, IDC_SETTINGS_LIFE_BAD, L"35");
    SendMessageW(GetDlgItem(settings, IDC_SETTINGS_HEALTH_EVENT_LOG), BM_CLICK, 0, 0);
    ASSERT_TRUE(PressButton(settings, IDOK));
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"LifeCaution"), L"85");
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"LifeBad"), L"35");
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"SataTemperature"), L"60");
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"HealthBalloon"), L"1");
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"HealthDialog"), L"1");
    EXPECT_EQ(monitor.IniText(L"HealthSetting", L"HealthEventLog"), L"1");

    // No poll is waited for: the drive as last read is Bad by the new limit.
    const HWND box = WaitForMessageBox(monitor.Running(), kAlertCaption);
    ASSERT_NE(box, nullptr) << "the new limit is not used";
    const std::wstring text = ReadMessageBox(box).text;
    EXPECT_NE(text.find(L"Drive #6 (SIMDRIVE NV 512GB)\nHealth: Bad\nLife Used: 40%"), std::wstring::npos) << text;
    PressButton(box, IDOK);

    EXPECT_TRUE(monitor.Exit().has_value());
}

}  // namespace
