// The monitor with AllSSDs=1 on the two shipped drives behind USB bridges (a SATA SSD behind a
// SAT bridge, an NVMe SSD behind an ASMedia bridge), and on NVMe drives behind a Realtek and a
// JMicron bridge, beside the Barefoot drive inside the PC:
// the drive window lists them with how they are attached, shows their pages, copies their
// reports and keeps their history logs. Without UsbBridges.dat the ASMedia bridge is unknown and
// only the SATA drive, which answers IDENTIFY through SAT, is taken.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

const wchar_t* const kUsbDrives[] = {L"usb_sat_ssd.drive", L"usb_asmedia_nvme.drive"};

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

class UsbBridgeProgram : public testing::Test {
protected:
    UsbBridgeProgram() : monitor_(FreshTestFolder())
    {
        const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
        for (const wchar_t* drive : kUsbDrives) {
            fs::copy_file(shipped / drive, monitor_.Folder() / L"sim" / drive, fs::copy_options::overwrite_existing);
        }
        monitor_.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
        Beside(L"WearData.dat");
    }

    // A data file beside the program, as the build puts it beside the built one.
    void Beside(const wchar_t* name)
    {
        const fs::path built = fs::path(ToWindowsPath(CommandLineOption(L"qxmonitor"))).parent_path();
        fs::copy_file(built / name, monitor_.Folder() / name, fs::copy_options::overwrite_existing);
    }

    HWND OpenDriveWindow()
    {
        if (!monitor_.Start() || !PostNotifyIconCallback(monitor_.MainWindow(), WM_LBUTTONDOWN)) {
            return nullptr;
        }
        return WaitForVisibleDialog(monitor_.Running(), L"QXMonitor");
    }

    MonitorProgram monitor_;
};

TEST_F(UsbBridgeProgram, BothBridgesAreReadWithTheTable)
{
    Beside(L"UsbBridges.dat");
    const HWND drive = OpenDriveWindow();
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(SendMessageW(GetDlgItem(drive, IDC_DRIVE_LIST), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListEntry(drive, 0), L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    EXPECT_EQ(ListEntry(drive, 1), L"Samsung SSD 860 EVO 500GB (Drive #7, 500.1GB, USB, SAT bridge)");
    EXPECT_EQ(ListEntry(drive, 2), L"SIMDRIVE NV USB 1TB (Drive #8, 1000.2GB, USB, ASMedia NVMe bridge)");
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_UPDATE));

    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> report = ReadClipboardText();
    ASSERT_TRUE(report.has_value());
    const std::size_t sata = report->find(L"<Drive #7>\r\n");
    const std::size_t nvme = report->find(L"<Drive #8>\r\n");
    ASSERT_NE(sata, std::wstring::npos) << *report;
    ASSERT_NE(nvme, std::wstring::npos) << *report;
    EXPECT_EQ(report->find(L"Attached:"), report->find(L"Attached:", sata)) << "the drive inside has no such line";
    for (const auto& [from, line] : {std::pair{sata, L"Controller:                  Standard Wear SATA\r\n"},
                                     std::pair{sata, L"Attached:                    USB, SAT bridge\r\n"},
                                     std::pair{sata, L"Serial Number:               SIMUS1907A00077777\r\n"},
                                     std::pair{nvme, L"Controller:                  NVMe\r\n"},
                                     std::pair{nvme, L"Attached:                    USB, ASMedia NVMe bridge\r\n"},
                                     std::pair{nvme, L"Serial Number:               SIMUN2204A00088888\r\n"}}) {
        EXPECT_NE(report->find(line, from), std::wstring::npos) << line << "\n" << *report;
    }
    EXPECT_EQ(FirstLine(monitor_.Folder() / L"Samsung SSD 860 EVO 500GB_SIMUS1907A00077777.csv"),
              "Standard Wear SATA QXMonitor Log v1.0");
    EXPECT_EQ(FirstLine(monitor_.Folder() / L"SIMDRIVE NV USB 1TB_SIMUN2204A00088888.csv"), "NVMe QXMonitor Log v1.0");

    ASSERT_TRUE(PressButton(drive, IDOK));
    EXPECT_EQ(monitor_.Exit(), 0u);
}

// An NVMe drive behind a bridge of the given protocol and ids, as the simulated drives describe it.
std::string NVMeBehind(int number, const char* serial, const char* vendor, const char* product, const char* protocol)
{
    return std::string("[disk]\nnumber = ") + std::to_string(number) +
           "\nsize = 512110190592\nmodel = SIMDRIVE USB Device\n[nvme]\nmodel = SIMDRIVE NV USB 512GB\nserial = " +
           serial + "\nfirmware = 2B2QEXM7\ntemperature = 305\navailable-spare = 100\nspare-threshold = 10\n"
                    "percentage-used = 7\n[usb]\nvendor = " +
           vendor + "\nproduct = " + product + "\nprotocol = " + protocol + "\n";
}

// The two other vendor protocols through the real program: Realtek's one CDB and JMicron's three
// phases, each read only because the table lists its bridge.
TEST_F(UsbBridgeProgram, RealtekAndJMicronBridgesAreReadWithTheTable)
{
    for (const wchar_t* drive : kUsbDrives) {
        fs::remove(monitor_.Folder() / L"sim" / drive);
    }
    std::ofstream(monitor_.Folder() / L"sim" / L"usb_realtek.drive", std::ios::binary)
        << NVMeBehind(12, "SIMRT0000000000012", "0x0bda", "0x9210", "realtek");
    std::ofstream(monitor_.Folder() / L"sim" / L"usb_jmicron.drive", std::ios::binary)
        << NVMeBehind(13, "SIMJM0000000000013", "0x152d", "0x0583", "jmicron");
    Beside(L"UsbBridges.dat");
    const HWND drive = OpenDriveWindow();
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(SendMessageW(GetDlgItem(drive, IDC_DRIVE_LIST), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListEntry(drive, 1), L"SIMDRIVE NV USB 512GB (Drive #12, 512.1GB, USB, Realtek NVMe bridge)");
    EXPECT_EQ(ListEntry(drive, 2), L"SIMDRIVE NV USB 512GB (Drive #13, 512.1GB, USB, JMicron NVMe bridge)");
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> report = ReadClipboardText();
    ASSERT_TRUE(report.has_value());
    for (const wchar_t* line : {L"Attached:                    USB, Realtek NVMe bridge\r\n",
                                L"Attached:                    USB, JMicron NVMe bridge\r\n",
                                L"Percentage Used:             7[%]\r\n"}) {
        EXPECT_NE(report->find(line), std::wstring::npos) << line << "\n" << *report;
    }
    ASSERT_TRUE(PressButton(drive, IDOK));
    EXPECT_EQ(monitor_.Exit(), 0u);
}

TEST_F(UsbBridgeProgram, WithoutTheTableOnlyTheSataDriveIsTaken)
{
    const HWND drive = OpenDriveWindow();
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(SendMessageW(GetDlgItem(drive, IDC_DRIVE_LIST), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(ListEntry(drive, 1), L"Samsung SSD 860 EVO 500GB (Drive #7, 500.1GB, USB, SAT bridge)");
    EXPECT_FALSE(fs::exists(monitor_.Folder() / L"SIMDRIVE NV USB 1TB_SIMUN2204A00088888.csv"));
    ASSERT_TRUE(PressButton(drive, IDOK));
    EXPECT_EQ(monitor_.Exit(), 0u);
}

}  // namespace
