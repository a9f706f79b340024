// The real monitor under Wine, started beside a history of 1,000 rows and beside one of
// 1,000,000 (years of a busy drive: every row a poll), side by side in one run: the time from the
// start to the drive window shown by a click on the icon, and the ratio of the two.
//   launch_bench --qxmonitor=EXE --sim=FOLDER --runs=FOLDER [--rows=N]
#include "core/history_file_name.h"
#include "core/qx_logger.h"
#include "status/idx_status.h"
#include "status/qx_idx_status.h"
#include "tools/automation/monitor_program.h"
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The shipped Barefoot drive (sim/barefoot_64gb.drive), whose history the monitor reads back.
constexpr char kModel[] = "SIMDRIVE BF 64GB";
constexpr char kSerial[] = "SIMBF0911A00012345";
constexpr DWORD kLongestWaitMs = 600000;
constexpr int kRepeats = 5;

// Row k of rows, three minutes apart and ending an hour before now, the counters rising as a
// drive's do under steady writes.
CIDXStatus DriveAt(std::size_t k, std::size_t rows, const boost::posix_time::ptime& last)
{
    CIDXStatus s;
    s.SetDriveNumber(1);
    s.SetModel(kModel);
    s.SetSerialNumber(kSerial);
    s.SetTimeOfReading(last - boost::posix_time::seconds(static_cast<long>(180 * (rows - 1 - k))));
    const auto erases = static_cast<std::uint32_t>(k / 300);
    s.SetAverageEraseCount(1 + erases);
    s.SetMaximumEraseCount(2 + erases + erases / 7);
    s.SetMinimumEraseCount(erases / 2);
    s.SetPowerOnHours(k / 20);
    s.SetPowerCycleCount(k / 480);
    s.SetInitialBadBlockCount(97);
    s.SetMaximumPECountSpecification(10000);
    s.SetTotalSectorsRead(k * 52311);
    s.SetTotalReadCommands(k * 1211);
    s.SetTotalSectorsWritten(k * 40123);
    s.SetTotalWriteCommands(k * 977);
    return s;
}

void WriteHistory(const fs::path& folder, std::size_t rows)
{
    std::ofstream out(folder / HistoryFileName(kModel, kSerial, L".csv"), std::ios::binary | std::ios::trunc);
    const boost::posix_time::ptime last = LocalNow() - boost::posix_time::hours(1);
    std::string header = CQXIDXStatus(DriveAt(0, rows, last)).CSVHeader();
    header.replace(header.find('\n'), 1, "\r\n");
    out << header << "\r\n";
    for (std::size_t k = 0; k < rows; ++k) {
        out << CQXIDXStatus(DriveAt(k, rows, last)).ToCSV() << "\r\n";
    }
}

// Seconds from the start to the drive window visible; negative when it did not show.
double LaunchToDriveWindow(MonitorProgram& monitor)
{
    const auto start = Clock::now();
    if (!monitor.Start() || !PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN)) {
        return -1;
    }
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor", kLongestWaitMs);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (drive == nullptr) {
        return -1;
    }
    PressButton(drive, IDOK);
    monitor.Exit();
    return seconds;
}

// One history beside its own copy of the monitor.
struct Setup {
    Setup(const fs::path& folder, std::size_t rows) : monitor(folder)
    {
        const auto start = Clock::now();
        WriteHistory(folder, rows);
        std::printf("%8zu rows written in %.1f s\n", rows,
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    MonitorProgram monitor;
    double best = 1e300;
};

}  // namespace

// The launches over the two histories take turns, after one launch that warms Wine up, so that
// both see the machine alike; the best of each counts, as noise only ever adds.
int wmain()
{
    const std::wstring rowsOption = CommandLineOption(L"rows");
    const std::size_t rows = rowsOption.empty() ? 1000000 : std::wcstoul(rowsOption.c_str(), nullptr, 10);
    const fs::path runs = ToWindowsPath(CommandLineOption(L"runs"));
    Setup small(runs / L"short", 1000);
    Setup large(runs / L"long", rows);
    if (LaunchToDriveWindow(small.monitor) < 0) {
        std::printf("the drive window did not show\n");
        return 1;
    }
    for (int i = 0; i < kRepeats; ++i) {
        for (Setup* setup : {&small, &large}) {
            const double seconds = LaunchToDriveWindow(setup->monitor);
            if (seconds < 0) {
                std::printf("the drive window did not show\n");
                return 1;
            }
            setup->best = std::min(setup->best, seconds);
        }
    }
    // The part of a launch that grows with the history, in this process: the first update.
    const auto start = Clock::now();
    CQXLogger logger(large.monitor.Folder().wstring());
    logger.UpdateFrom({boost::make_shared<CQXIDXStatus>(DriveAt(rows, rows + 1, LocalNow()))});
    std::printf("first Update over %zu rows in this process: %.3f s (%zu points)\n", rows,
                std::chrono::duration<double>(Clock::now() - start).count(), logger.TimePoints(0).size());
    std::printf("launch to drive window visible, best of %d: %zu rows %.3f s, %zu rows %.3f s\n", kRepeats,
                static_cast<std::size_t>(1000), small.best, rows, large.best);
    const bool met = large.best <= 4 * small.best;
    std::printf("%-60s ratio %7.3f  target <= 4x  %s\n", "launch, long against short history", large.best / small.best,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
