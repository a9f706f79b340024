/*
 * Sets up a real drive window over two simulated drives and gives the tests helpers to work its
 * controls and read its pages. SetUp builds from the bottom up: the fixed clock and the simulated
 * device, the drive set, the statuses, the history files, the logger and at last the window. The
 * history files come after the statuses, whose model and serial number name them, and before the
 * logger that is made on their folder. TearDown takes the window down first, since it was built on
 * the other objects, and restores the global hooks once those are gone.
 */
#include "tests/monitor/drive_window_fixture.h"

#include "core/history_file_name.h"
#include "status/estimation_settings.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "tools/automation/test_arguments.h"
#include "util/clock.h"
#include "util/exe_directory.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using boost::posix_time::ptime;

namespace {

const ptime kNow = boost::posix_time::time_from_string("2010-01-15 12:00:00");
constexpr int kDaysBetweenRows = 5;

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which the caller has to check.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns each "\n" into "\r\n" and ends the text with one more. The text must not contain "\r\n"
// already, or the "\r" would be doubled.
std::string FileLines(const std::string& text)
{
    std::string lines;
    for (const char c : text) {
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return lines + "\r\n";
}

// Rows of 200 days up to yesterday that rise to just below the drive's present counts.
template <class Raw, class Snapshot>
std::string History(const Raw& present, int rows)
{
    std::string file = FileLines(Snapshot(present).CSVHeader());
    for (int row = 0; row < rows; ++row) {
        Raw raw = present;
        // With 40 rows, row 0 lies 200 days back and row 39 lies 5 days back, so the rows run from
        // old to new and end before the present reading.
        const int daysBack = (rows - row) * kDaysBetweenRows;
        raw.SetTimeOfReading(kNow - boost::gregorian::days(daysBack));
        // Multiplied before dividing, as row / rows alone would be 0 in whole numbers. A present
        // count of 200 gives 0 in row 0 and 195 in row 39 of 40.
        raw.SetAverageEraseCount(present.AverageEraseCount() * row / rows);
        raw.SetMaximumEraseCount(present.MaximumEraseCount() * row / rows);
        file += Snapshot(raw).ToCSV() + "\r\n";
    }
    return file;
}

}  // namespace

void DriveWindowTest::SetUp()
{
    SetClockForTesting(kNow);
    // The process ID keeps test runs at the same time out of each other's folder; a leftover
    // folder with the same ID is cleared first.
    folder_ = fs::temp_directory_path() / ("qx_drive_window_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::remove(SettingsFile());
    UseDeviceIo(&io_);
    UseDiskSource([this](std::vector<DiskInfo>& disks) {
        disks = io_.Disks();
        return true;
    });
    AddShippedDrive(L"barefoot_64gb.drive");
    AddShippedDrive(L"jmf602_32gb.drive");
    drives_ = CSSDSmart::CreateForTesting();
    smart_ = std::make_unique<CQXSmart>(*drives_);
    ASSERT_EQ(smart_->Statuses().size(), 2u);
    WriteHistories();
    logger_ = std::make_unique<CQXLogger>(folder_.wstring());
    smart_->Attach(logger_.get());
    // Taken before the window exists, so a test can tell the reads the window causes from those of
    // the setup. One number serves both drives, which the next line makes sure of.
    readsBeforeWindow_ = Reads(1);
    ASSERT_EQ(Reads(2), readsBeforeWindow_);
    driveWindow_ = std::make_unique<DriveWindow>(GetModuleHandleW(nullptr), *smart_, *logger_,
                                                 EstimationSettings::Instance());
    window_ = driveWindow_->Create(nullptr);
    ASSERT_NE(window_, nullptr);
}

void DriveWindowTest::TearDown()
{
    driveWindow_.reset();
    logger_.reset();
    smart_.reset();
    drives_.reset();
    UseDiskSource(DiskSource());
    UseDeviceIo(nullptr);
    SetClockForTesting(ptime(boost::posix_time::not_a_date_time));
    // With an error code the removals do not throw, so a file that cannot be deleted does not fail
    // the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove(SettingsFile(), ignored);
}

void DriveWindowTest::AddShippedDrive(const wchar_t* file)
{
    const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim"))) / file;
    const std::string text = ReadFile(shipped);
    // A failed assertion leaves this function but not SetUp, which goes on and stops at its check
    // for two statuses.
    ASSERT_FALSE(text.empty()) << shipped;
    ASSERT_TRUE(io_.AddDrive(Describe(text)));
}

void DriveWindowTest::WriteHistories()
{
    for (std::size_t i = 0; i < smart_->Statuses().size(); ++i) {
        const CSSDStatus& raw = *smart_->Statuses()[i]->GetSSDStatus();
        // at throws when there are more drives than row counts.
        const int rows = historyRows_.at(i);
        std::string history;
        if (const auto* barefoot = dynamic_cast<const CIDXStatus*>(&raw)) {
            history = History<CIDXStatus, CQXIDXStatus>(*barefoot, rows);
        } else {
            // The cast to a reference throws for a status of neither family, so no history is
            // written in the wrong format.
            history = History<CJMFStatus, CQXJMFStatus>(dynamic_cast<const CJMFStatus&>(raw), rows);
        }
        std::ofstream out(folder_ / HistoryFileName(raw.Model(), raw.SerialNumber(), L".csv"), std::ios::binary);
        out << history;
    }
}

// Handles the waiting messages at least once, even for 0 ms. The unsigned difference stays right
// when the tick count wraps: from 0xFFFFFFF0 to 0x10 are 32 ms.
void PumpMessages(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

HWND DriveWindowTest::Page(std::size_t index) const
{
    const int id = index == 0 ? 123 : 125;
    // The pages are the window's dialog children; tell them by a control only one of them has.
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        // "#32770" is the window class of Windows dialogs; other children, such as the drive list,
        // are passed over.
        if (std::wstring(name) != L"#32770") {
            continue;
        }
        const bool isJmf = GetDlgItem(child, 40166) != nullptr;  // the flash ID
        if ((id == 123) == isJmf) {
            return child;
        }
    }
    return nullptr;
}

std::wstring DriveWindowTest::PageText(std::size_t page, int control) const
{
    // Starts out zeroed, so a control that is not found reads as empty. A text longer than 127
    // characters is cut.
    wchar_t text[128] = {};
    GetDlgItemTextW(Page(page), control, text, 128);
    return text;
}

void DriveWindowTest::Click(int id) const
{
    SendMessageW(Item(id), BM_CLICK, 0, 0);
}

void DriveWindowTest::SelectDrive(int index) const
{
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // after it.
    SendMessageW(Item(40031), CB_SETCURSEL, index, 0);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(40031, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(40031)));
}

unsigned DriveWindowTest::Reads(unsigned long driveNumber)
{
    return io_.Drive(driveNumber)->Count(SimulatedCommand::ReadData);
}

fs::path DriveWindowTest::SettingsFile() const
{
    return fs::path(GetExeDirectory()) / L"QXMonitor.ini";
}
