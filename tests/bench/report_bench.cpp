// The outlets under Wine, each measured side by side with what it is held to, in one run:
//   - "QXMonitor.exe /report" on the shipped simulated drives against a bare start of a 32-bit
//     program that does nothing (target: within 2 times);
//   - a poll (the drives read, the alert and the history log told) that also replaces the metrics
//     file against the same poll without it (target: under 5 percent more).
//   report_bench --qxmonitor=EXE --noop=EXE [--noop-imports=EXE] --sim=FOLDER --runs=FOLDER
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "drive/simulation/simulation_folder.h"
#include "monitor/monitor_outlets.h"
#include "tools/automation/monitor_program.h"
#include "util/replace_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStarts = 7;
constexpr int kPolls = 40;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The time from CreateProcess to the program's end, median of kStarts.
double StartToEnd(const fs::path& program, const LaunchOptions& options)
{
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
        const Clock::time_point start = Clock::now();
        Process process = Launch(program, options);
        if (!process.WaitForExit(120000)) {
            std::fprintf(stderr, "report_bench: %ls did not end\n", program.c_str());
            return 0;
        }
        times.push_back(Seconds(start));
    }
    return Median(times);
}

// Median seconds of a poll on the user-interface thread (a refresh of the simulated drives with
// the outlets after it). The metrics file of each is written before the next poll starts, as
// polls minutes apart find the writer idle.
double PollSeconds(CQXSmart& smart, MonitorOutlets& outlets)
{
    std::vector<double> times;
    for (int i = 0; i < kPolls; ++i) {
        const Clock::time_point start = Clock::now();
        smart.Refresh();
        outlets.UpdateFrom(smart.Statuses(), smart.States());
        times.push_back(Seconds(start));
        outlets.FlushMetrics();
    }
    return Median(times);
}

}  // namespace

int wmain(int, wchar_t**)
{
    const fs::path runs = fs::path(ToWindowsPath(CommandLineOption(L"runs")));
    fs::create_directories(runs);
    const fs::path exe = CopyProgram(L"qxmonitor", runs);
    const fs::path built = fs::path(ToWindowsPath(CommandLineOption(L"qxmonitor"))).parent_path();
    fs::copy_file(built / L"WearData.dat", runs / L"WearData.dat", fs::copy_options::overwrite_existing);
    const fs::path sim = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
    LaunchOptions report;
    report.environment = {{L"QX_SIMULATION_DIR", sim.wstring()}};
    report.arguments = L"/report /out:\"" + (runs / L"report.txt").wstring() + L"\"";
    const double bare = StartToEnd(fs::path(ToWindowsPath(CommandLineOption(L"noop"))), {});
    const double reported = StartToEnd(exe, report);
    const double startRatio = bare > 0 ? reported / bare : 0;
    if (!CommandLineOption(L"noop-imports").empty()) {
        const double loaded = StartToEnd(fs::path(ToWindowsPath(CommandLineOption(L"noop-imports"))), {});
        std::printf("report: beside a do-nothing program that loads the window, shell and COM DLLs at start "
                    "(%.3f s): %.2fx\n",
                    loaded, loaded > 0 ? reported / loaded : 0);
    }
    fs::create_directories(runs / L"no drives");
    LaunchOptions empty = report;
    empty.environment = {{L"QX_SIMULATION_DIR", (runs / L"no drives").wstring()}};
    std::printf("report: of which the program's start and end without a drive %.3f s\n", StartToEnd(exe, empty));
    std::printf("report: QXMonitor.exe /report %.3f s, a do-nothing program %.3f s: %.2fx (target <= 2x) %s\n",
                reported, bare, startRatio, startRatio > 0 && startRatio <= 2 ? "met" : "MISSED");

    _wputenv((L"QX_SIMULATION_DIR=" + sim.wstring()).c_str());
    UseEnvironmentSimulation();
    // The poll as the tray monitor makes it: the alert (its lists empty: no box opens here) and the
    // history log, which writes a row whenever a drive's values changed (the simulated drives'
    // change at every read), then the outlets.
    CQXSmart& smart = CQXSmart::Instance(true);
    CQXAlert alert;
    alert.SetBalloonList({});
    alert.SetDialogList({});
    CQXLogger logger(runs.wstring());
    smart.Attach(&alert);
    smart.Attach(&logger);
    smart.Refresh();
    MonitorOutletOptions plain;
    plain.eventLog = false;
    plain.channels = HealthAlertChannels{false, false, false};
    MonitorOutletOptions metrics = plain;
    metrics.prometheusFile = (runs / L"qxmonitor.prom").wstring();
    metrics.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    MonitorOutlets without(alert, logger, plain);
    MonitorOutlets with(alert, logger, metrics);
    // Alternating, so that both see the same drives at the same reads.
    double withoutSeconds = 0;
    double withSeconds = 0;
    for (int round = 0; round < 3; ++round) {
        withoutSeconds += PollSeconds(smart, without);
        withSeconds += PollSeconds(smart, with);
    }
    const double pollRatio = withoutSeconds > 0 ? withSeconds / withoutSeconds : 0;
    {
        std::vector<double> writes;
        std::string error;
        for (int i = 0; i < kPolls; ++i) {
            const Clock::time_point start = Clock::now();
            ReplaceFileWhole(metrics.prometheusFile, std::string(3000, 'x'), error, FileFlush::kUnflushed);
            writes.push_back(Seconds(start));
        }
        std::printf("metrics: of which the file's replacement alone %.2f ms\n", Median(writes) * 1000);
    }
    std::printf("metrics: a poll %.2f ms, with the metrics file %.2f ms: %+.1f%% (target < 5%%) %s\n",
                withoutSeconds / 3 * 1000, withSeconds / 3 * 1000, (pollRatio - 1) * 100,
                pollRatio > 0 && pollRatio < 1.05 ? "met" : "MISSED");
    return startRatio > 0 && startRatio <= 2 && pollRatio > 0 && pollRatio < 1.05 ? 0 : 1;
}
