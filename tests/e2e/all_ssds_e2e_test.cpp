// With AllSSDs=1 the monitor takes every shipped simulated SSD: the drive window lists the
// standard-wear SATA and NVMe drives beside the Barefoot drive, shows each on its page, copies
// their reports, keeps their history logs, raises their alerts (a balloon for the NVMe drive's
// available spare, boxes for reallocated sectors and media errors) and dates the NVMe drive's
// end of life.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <fstream>

namespace fs = std::filesystem;

namespace {

const wchar_t* const kFurtherDrives[] = {L"samsung_840evo_120gb.drive", L"kingston_sv300_120gb.drive",
                                         L"nvme_512gb.drive"};

struct PageSearch {
    int control;      // a control only that page has
    HWND page = nullptr;
};

BOOL CALLBACK TakePage(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<PageSearch*>(context);
    if (GetDlgItem(window, search->control) != nullptr) {
        search->page = window;
        return FALSE;
    }
    return TRUE;
}

HWND PageWith(HWND drive, int control)
{
    PageSearch search{control};
    EnumChildWindows(drive, TakePage, reinterpret_cast<LPARAM>(&search));
    return search.page;
}

struct BalloonSearch {
    std::vector<HWND> found;
};

// Wine's notification area shows a balloon as a visible balloon tooltip.
BOOL CALLBACK TakeBalloon(HWND window, LPARAM context)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && lstrcmpW(name, L"tooltips_class32") == 0) {
        reinterpret_cast<BalloonSearch*>(context)->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> VisibleBalloons()
{
    BalloonSearch search;
    EnumWindows(TakeBalloon, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void SelectDrive(HWND drive, int index)
{
    const HWND list = GetDlgItem(drive, IDC_DRIVE_LIST);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(drive, WM_COMMAND, MAKEWPARAM(IDC_DRIVE_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::wstring ListEntry(HWND drive, int index)
{
    return ReadComboEntry(drive, IDC_DRIVE_LIST, index);
}

std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The NVMe drive's history of the last month: rows seconds apart alone are too close together
// for a least-squares line in day numbers (their spread vanishes beside the day number itself).
void WriteNVMeHistory(const fs::path& folder)
{
    std::ofstream out(folder / L"SIMDRIVE NV 512GB_SIMNV2301A00066666.csv", std::ios::binary);
    out << "NVMe QXMonitor Log v1.0\r\n"
           "Date-Time,Critical Warning,Composite Temperature,Available Spare,Available Spare Threshold,"
           "Percentage Used,Life Used (0.01%),Data Units Read,Data Units Written,Power Cycles,Power on Hours,"
           "Unsafe Shutdowns,Media Errors,Error Log Entries\r\n";
    const boost::posix_time::ptime now = boost::posix_time::second_clock::local_time();
    for (int used = 9; used <= 11; ++used) {
        const boost::posix_time::ptime when = now - boost::gregorian::days(10 * (12 - used));
        out << boost::posix_time::to_simple_string(when) << ",0,311,100,10," << used << ',' << used * 100
            << ",27400000,31200000,840,7100,37,0,5\r\n";
    }
}

// The alert box that comes up next: its text, after it was closed with OK.
std::wstring TakeAlertBox(MonitorProgram& monitor)
{
    const HWND box = WaitForMessageBox(monitor.Running(), kAlertCaption);
    if (box == nullptr) {
        return L"";
    }
    const std::wstring text = ReadMessageBox(box).text;
    PressButton(box, IDOK);
    return text;
}

class AllSSDsProgram : public testing::Test {
protected:
    AllSSDsProgram() : monitor_(FreshTestFolder())
    {
        const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
        for (const wchar_t* drive : kFurtherDrives) {
            fs::copy_file(shipped / drive, monitor_.Folder() / L"sim" / drive, fs::copy_options::overwrite_existing);
        }
        // The wear table goes beside the program, as the build puts it beside the built one.
        const fs::path built = fs::path(ToWindowsPath(CommandLineOption(L"qxmonitor"))).parent_path();
        fs::copy_file(built / L"WearData.dat", monitor_.Folder() / L"WearData.dat", fs::copy_options::overwrite_existing);
        monitor_.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
        WriteNVMeHistory(monitor_.Folder());
        shots_ = ToWindowsPath(CommandLineOption(L"shots"));
        fs::create_directories(shots_);
    }

    void Shot(HWND window, const wchar_t* name) { SaveBmp(CaptureWindow(window), shots_ / name); }

    MonitorProgram monitor_;
    fs::path shots_;
};

TEST_F(AllSSDsProgram, EveryShippedSSDIsMonitored)
{
    ASSERT_TRUE(monitor_.Start());
    ASSERT_TRUE(PostNotifyIconCallback(monitor_.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor_.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(SendMessageW(GetDlgItem(drive, IDC_DRIVE_LIST), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ListEntry(drive, 0), L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    EXPECT_EQ(ListEntry(drive, 1), L"Samsung SSD 840 EVO 120GB (Drive #4, 120.0GB)");
    EXPECT_EQ(ListEntry(drive, 2), L"KINGSTON SV300S37A120G (Drive #5, 120.0GB)");
    EXPECT_EQ(ListEntry(drive, 3), L"SIMDRIVE NV 512GB (Drive #6, 512.1GB)");

    // The first Update: the Samsung drive reallocates a sector (a box), the NVMe drive's spare
    // drops (a balloon).
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));
    const std::wstring reallocated = TakeAlertBox(monitor_);
    EXPECT_NE(reallocated.find(L"Drive #4 (Samsung SSD 840 EVO 120GB)\nReallocated Sectors Changed. Old:0 Current:1"),
              std::wstring::npos)
        << reallocated;
    EXPECT_TRUE(WaitUntil([] { return !VisibleBalloons().empty(); })) << "the available spare's balloon";
    if (!VisibleBalloons().empty()) {
        Shot(VisibleBalloons().front(), L"all_ssds_balloon.bmp");
    }
    // Two more: a media error on the NVMe drive (a box); four rows of its rising percentage used.
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));
    const std::wstring media = TakeAlertBox(monitor_);
    EXPECT_NE(media.find(L"Drive #6 (SIMDRIVE NV 512GB)\nMedia Errors Changed. Old:0 Current:1"), std::wstring::npos)
        << media;
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));

    SelectDrive(drive, 1);
    const HWND wear = PageWith(drive, IDC_WEAR_LIFE_USED);
    ASSERT_NE(wear, nullptr);
    EXPECT_TRUE(IsWindowVisible(wear));
    EXPECT_EQ(ReadDialogItemText(wear, IDC_WEAR_SERIAL), L"SIMSW1305A00044444");
    EXPECT_EQ(ReadDialogItemText(wear, IDC_WEAR_ATTRIBUTE).rfind(L"177 (Normalized ", 0), 0u);
    EXPECT_EQ(ReadDialogItemText(wear, IDC_WEAR_REALLOCATED), L"1");
    Shot(drive, L"all_ssds_sata_177.bmp");

    SelectDrive(drive, 2);
    EXPECT_EQ(ReadDialogItemText(wear, IDC_WEAR_SERIAL), L"50026B7SIM0000055");
    // 231 is the life left: 92 percent at first, one less every eighth read.
    EXPECT_EQ(ReadDialogItemText(wear, IDC_WEAR_ATTRIBUTE).rfind(L"231 (Normalized 9", 0), 0u);
    const std::wstring lifeUsed = ReadDialogItemText(wear, IDC_WEAR_LIFE_USED);
    EXPECT_TRUE(lifeUsed == L"8.00[%]" || lifeUsed == L"9.00[%]" || lifeUsed == L"10.00[%]") << lifeUsed;
    Shot(drive, L"all_ssds_sata_231.bmp");

    SelectDrive(drive, 3);
    const HWND nvmePage = PageWith(drive, IDC_NVME_PERCENTAGE_USED);
    ASSERT_NE(nvmePage, nullptr);
    EXPECT_TRUE(IsWindowVisible(nvmePage));
    EXPECT_FALSE(IsWindowVisible(wear));
    EXPECT_EQ(ReadDialogItemText(nvmePage, IDC_NVME_SERIAL), L"SIMNV2301A00066666");
    EXPECT_EQ(ReadDialogItemText(nvmePage, IDC_NVME_MEDIA_ERRORS), L"1");
    Shot(drive, L"all_ssds_nvme.bmp");

    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> report = ReadClipboardText();
    ASSERT_TRUE(report.has_value());
    for (const wchar_t* line : {L"<Drive #1>\r\n", L"<Drive #4>\r\n", L"<Drive #5>\r\n", L"<Drive #6>\r\n",
                                L"Controller:                  Standard Wear SATA\r\n",
                                L"Controller:                  NVMe\r\n",
                                L"Host Writes:                 ",
                                L"T.E.C. Calculated using:     Life Used (Last 100 Data)\r\n"}) {
        EXPECT_NE(report->find(line), std::wstring::npos) << line << "\n" << *report;
    }
    const std::size_t nvmeReport = report->find(L"<Drive #6>");
    ASSERT_NE(nvmeReport, std::wstring::npos);
    const std::size_t nvmeTec = report->find(L"Expected T.E.C.:             ", nvmeReport);
    ASSERT_NE(nvmeTec, std::wstring::npos);
    EXPECT_NE(report->substr(nvmeTec, 40).find(L"/"), std::wstring::npos)
        << "a date, not unavailable\n" << report->substr(nvmeReport);

    EXPECT_EQ(FirstLine(monitor_.Folder() / L"Samsung SSD 840 EVO 120GB_SIMSW1305A00044444.csv"),
              "Standard Wear SATA QXMonitor Log v1.0");
    EXPECT_EQ(FirstLine(monitor_.Folder() / L"KINGSTON SV300S37A120G_50026B7SIM0000055.csv"),
              "Standard Wear SATA QXMonitor Log v1.0");
    EXPECT_EQ(FirstLine(monitor_.Folder() / L"SIMDRIVE NV 512GB_SIMNV2301A00066666.csv"), "NVMe QXMonitor Log v1.0");

    ASSERT_TRUE(PressButton(drive, IDOK));
    EXPECT_EQ(monitor_.Exit(), 0u);
}

}  // namespace
