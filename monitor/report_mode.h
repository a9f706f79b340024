#pragma once
// QXMonitor.exe /report: every drive read once, the report printed (the Copy report's text, or
// JSON), the metrics file written when asked, and the worst verdict as the exit code. Nothing of
// the tray monitor's state is touched: no history row, no settings or registry write.
#include "analysis/health_verdict.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "monitor/drive_facts.h"
#include "monitor/drive_report.h"
#include "monitor/report_command_line.h"

#include <cstdint>
#include <string>
#include <vector>

// The highest number among the verdicts (0 Good, 1 Caution, 2 Bad, 3 Unknown); 3 without a drive.
int ReportExitCode(const std::vector<HealthLevel>& verdicts);

struct ReportSources {
    const CQXSmart::StatusList& statuses;
    const DriveStates& states;
    CQXLogger& logger;  // the histories read back (read-only)
    ReportHeader header;
    std::string version;
    bool useMax = false;
    bool hideSerial = false;
    HealthLimits limits;
};

// One drive's facts for the JSON report and the metrics; every value its report shows among them.
DriveFacts CollectDriveFacts(const ReportSources& sources, std::size_t drive, const HealthVerdict& verdict);
// Every drive's, with the verdicts per drive index (a drive without one is Unknown).
std::vector<DriveFacts> CollectAllDriveFacts(const ReportSources& sources, const std::vector<HealthVerdict>& verdicts);

struct ReportOutput {
    std::string report;      // what /report prints: the text, or JSON with /json
    std::string prometheus;  // the metrics text, when /prometheus: asks for it
    int exitCode = kExitUnknown;
};

// generated: the local time as "2027-01-03T09:15:00"; nowSeconds: the same since 1970 (UTC).
ReportOutput MakeReport(const ReportOptions& options, const ReportSources& sources, const std::string& generated,
                        std::int64_t nowSeconds);
