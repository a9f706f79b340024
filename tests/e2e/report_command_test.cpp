// "QXMonitor.exe /report" as scripts and scheduled tasks run it: beside a running tray monitor it
// prints exactly the drive window's Copy report, its exit code is the worst verdict, and a wrong
// command line or an output file it cannot write ends it with 4 and no file.
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shipped drive as it is, but frozen: without its script of changes and its faults, so that
// two programs reading it see the same values; a line that starts with `from` becomes `to`.
void CopyFrozen(const fs::path& from, const fs::path& to, const std::string& before = "", const std::string& after = "")
{
    std::istringstream lines(ReadFile(from));
    std::ofstream out(to, std::ios::binary);
    std::string line;
    bool skipping = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            skipping = line.rfind("[script]", 0) == 0 || line.rfind("[faults]", 0) == 0;
        }
        if (!before.empty() && line.rfind(before, 0) == 0) {
            line = after;
        }
        if (!skipping) {
            out << line << '\n';
        }
    }
}

class ReportCommand : public testing::Test {
protected:
    ReportCommand() : monitor_(FreshTestFolder())
    {
        const fs::path built = fs::path(ToWindowsPath(CommandLineOption(L"qxmonitor"))).parent_path();
        fs::copy_file(built / L"WearData.dat", monitor_.Folder() / L"WearData.dat", fs::copy_options::overwrite_existing);
        monitor_.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
        fs::remove(Sim() / L"barefoot_64gb.drive");
    }

    fs::path Sim() const { return monitor_.Folder() / L"sim"; }
    fs::path Shipped(const wchar_t* name) const { return fs::path(ToWindowsPath(CommandLineOption(L"sim"))) / name; }

    // The exit code of the command line after the program's name.
    std::optional<DWORD> Report(const std::wstring& arguments)
    {
        LaunchOptions options;
        options.environment = {{L"QX_SIMULATION_DIR", Sim().wstring()}};
        options.arguments = arguments;
        Process report = Launch(monitor_.Exe(), options);
        return report.WaitForExit(30000);
    }

    MonitorProgram monitor_;
};

TEST_F(ReportCommand, PrintsTheCopyReportBesideTheTrayMonitor)
{
    for (const wchar_t* drive : {L"barefoot_64gb.drive", L"jmf602_32gb.drive", L"nvme_512gb.drive",
                                 L"samsung_840evo_120gb.drive"}) {
        CopyFrozen(Shipped(drive), Sim() / drive);
    }
    ASSERT_TRUE(monitor_.Start());
    ASSERT_TRUE(PostNotifyIconCallback(monitor_.MainWindow(), WM_LBUTTONDOWN));
    const HWND drive = WaitForVisibleDialog(monitor_.Running(), L"QXMonitor");
    ASSERT_NE(drive, nullptr);
    ASSERT_TRUE(PressButton(drive, IDC_DRIVE_COPY));
    const std::optional<std::wstring> copied = ReadClipboardText();
    ASSERT_TRUE(copied.has_value());

    const fs::path out = monitor_.Folder() / L"report.txt";
    const std::optional<DWORD> code = Report(L"/report /out:\"" + out.wstring() + L"\"");
    ASSERT_TRUE(code.has_value()) << "the report runs beside the tray monitor and ends";
    EXPECT_LE(*code, 3u);
    const std::string printed = ReadFile(out);
    EXPECT_EQ(std::wstring(printed.begin(), printed.end()), *copied);
    EXPECT_TRUE(monitor_.Exit().has_value());
}

struct VerdictCase {
    const char* what;
    const wchar_t* drive;
    const char* before;  // the start of a line of its description
    const char* after;   // the line in its place
    DWORD code;
};

TEST_F(ReportCommand, TheExitCodeIsTheWorstVerdict)
{
    const VerdictCase cases[] = {
        {"a good NVMe drive", L"nvme_512gb.drive", "", "", 0},
        {"reallocated sectors", L"samsung_840evo_120gb.drive", "attribute 5 ", "attribute 5 current=100 raw=8", 1},
        {"reliability degraded", L"nvme_512gb.drive", "critical-warning", "critical-warning = 4", 2},
        {"no drive", nullptr, "", "", 3},
    };
    for (const VerdictCase& c : cases) {
        for (const auto& entry : fs::directory_iterator(Sim())) {
            fs::remove(entry.path());
        }
        if (c.drive != nullptr) {
            CopyFrozen(Shipped(c.drive), Sim() / c.drive, c.before, c.after);
        }
        EXPECT_EQ(Report(L"/report /json /out:\"" + (monitor_.Folder() / L"r.json").wstring() + L"\""),
                  std::optional<DWORD>(c.code))
            << c.what;
    }
}

TEST_F(ReportCommand, AWrongCommandLineOrAnUnwritableFileEndsWithFour)
{
    CopyFrozen(Shipped(L"nvme_512gb.drive"), Sim() / L"nvme_512gb.drive");
    EXPECT_EQ(Report(L"/report /bogus"), std::optional<DWORD>(4));
    EXPECT_EQ(Report(L"/json"), std::optional<DWORD>(4));
    const fs::path missing = monitor_.Folder() / L"no such folder" / L"report.txt";
    EXPECT_EQ(Report(L"/report /out:\"" + missing.wstring() + L"\""), std::optional<DWORD>(4));
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_FALSE(fs::exists(monitor_.Folder() / L"QXMonitor_log.txt"));
    EXPECT_EQ(monitor_.IniText(L"GeneralSetting", L"AllSSDs"), L"1") << "the settings file as it was";
    for (const auto& entry : fs::directory_iterator(monitor_.Folder())) {
        EXPECT_NE(entry.path().extension(), L".csv") << "no history log: " << entry.path();
    }
}

}  // namespace
