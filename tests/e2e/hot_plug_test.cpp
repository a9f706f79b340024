// Drives swapped, unplugged and attached while the monitor runs (PollingInterval=1), as whole
// program: the simulated drives follow their folder, so removing a description file unplugs its
// drive and a new file at the same number is another drive in its place.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <dbt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kBarefootLog[] = L"SIMDRIVE BF 64GB_SIMBF0911A00012345.csv";
constexpr wchar_t kSwappedLog[] = L"SIMDRIVE BF 64GB_SIMBF0911A00099999.csv";
constexpr wchar_t kJmfLog[] = L"SIMDRIVE JM 32GB_SIMJM0806B00005678.csv";
constexpr DWORD kPollsMs = 2500;  // two polls and then some

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::size_t LineCount(const fs::path& path)
{
    const std::string text = ReadText(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The shipped Barefoot drive with another serial number and a younger flash: a different drive
// that the same number now answers for.
std::string SwappedBarefoot(const fs::path& shipped)
{
    std::string text = ReadText(shipped / L"barefoot_64gb.drive");
    text.replace(text.find("SIMBF0911A00012345"), 18, "SIMBF0911A00099999");
    const std::size_t average = text.find("counter 208 ") + 12;
    text.replace(average, text.find_first_not_of("0123456789", average) - average, "7");
    return text;
}

// What a disk arrival brings: the disk interface's broadcast, sent as the system sends it (the
// message carries a pointer to the broadcast).
bool SendDiskArrival(HWND main)
{
    DEV_BROADCAST_DEVICEINTERFACE_W broadcast{};
    broadcast.dbcc_size = sizeof broadcast;
    broadcast.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(main, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&broadcast),
                               SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::wstring ListEntry(HWND list, int index)
{
    wchar_t text[128] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(MonitorHotPlug, ASwappedDriveLogsApartAndAnAttachedOneIsAdded)
{
    const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
    MonitorProgram monitor(FreshTestFolder());
    const fs::path sim = monitor.Folder() / L"sim";
    const fs::path oldLog = monitor.Folder() / kBarefootLog;
    monitor.SetIni(L"GeneralSetting", L"PollingInterval", L"1");
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(oldLog) && LineCount(oldLog) >= 3; })) << "its first row";

    // Unplugged: the drive stops answering. Then another one answers at its number.
    fs::remove(sim / L"barefoot_64gb.drive");
    Sleep(kPollsMs);
    const std::string kept = ReadText(oldLog);
    WriteText(sim / L"swapped.drive", SwappedBarefoot(shipped));
    const fs::path swappedLog = monitor.Folder() / kSwappedLog;
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(swappedLog) && LineCount(swappedLog) >= 3; }))
        << "the drive in its place has a history of its own";
    Sleep(kPollsMs);
    EXPECT_EQ(ReadText(oldLog), kept) << "nothing of the other drive in the first one's history";
    EXPECT_NE(ReadText(swappedLog).find(",7,"), std::string::npos) << ReadText(swappedLog);

    // Attached, and announced.
    fs::copy_file(shipped / L"jmf602_32gb.drive", sim / L"jmf602_32gb.drive");
    ASSERT_TRUE(SendDiskArrival(monitor.MainWindow()));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(monitor.Folder() / kJmfLog); }));

    ASSERT_TRUE(PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN));
    const HWND window = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    ASSERT_NE(window, nullptr);
    const HWND list = GetDlgItem(window, IDC_DRIVE_LIST);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListEntry(list, 0), L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    EXPECT_EQ(ListEntry(list, 1), L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    EXPECT_EQ(ListEntry(list, 2), L"SIMDRIVE JM 32GB (Drive #2, 32.0GB)");
    for (const wchar_t* caption : {L"QXMonitor Update Error", L"Update Failed", L"QXMonitor Alert"}) {
        EXPECT_EQ(WaitForMessageBox(monitor.Running(), caption, 100), nullptr) << "no box";
    }
    EXPECT_EQ(monitor.Exit(), 0u);
}

}  // namespace
