#pragma once
// The monitor's command line. Without options (or with the " /Startup" that the logon start
// passes) it is the tray monitor; "/report" reads every drive once, prints the report and exits:
//   QXMonitor.exe /report [/json] [/out:FILE] [/prometheus:FILE]
// Options are case-insensitive, each given at most once.
#include <string>
#include <vector>

enum class RunMode { Tray, Report, WrongCommandLine };

struct ReportOptions {
    RunMode mode = RunMode::Tray;
    bool json = false;
    std::wstring outFile;         // empty: standard output
    std::wstring prometheusFile;  // empty: no metrics file
    std::string error;            // why the command line is wrong, for the usage text
};

// The arguments after the program's name, as the C runtime splits them.
ReportOptions ParseCommandLine(const std::vector<std::wstring>& arguments);

// The usage text printed with exit code 4, lines ended by "\r\n".
std::string ReportUsage();

// The exit codes of "/report".
constexpr int kExitGood = 0;
constexpr int kExitCaution = 1;
constexpr int kExitBad = 2;
constexpr int kExitUnknown = 3;  // a drive that could not be judged, or no drive at all
constexpr int kExitWrongCommandLine = 4;
