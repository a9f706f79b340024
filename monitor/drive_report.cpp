#include "monitor/drive_report.h"

#include "analysis/life_span_estimation.h"
#include "analysis/tec_date_text.h"
#include "core/qx_logger.h"

#include <sstream>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kHeaderRule[] = "-------";
// Labels padded to the report's value column, as in the drives' own reports.
constexpr char kExpectedLabel[] = "Expected T.E.C.:             ";
constexpr char kCalculatedLabel[] = "T.E.C. Calculated using:     ";
constexpr std::size_t kLabelWidth = 29;
static_assert(sizeof kExpectedLabel - 1 == kLabelWidth);
static_assert(sizeof kCalculatedLabel - 1 == kLabelWidth);

void WriteLimit(const CLifeSpanEstimation& estimation, std::ostream& out)
{
    switch (estimation.LimitType()) {
    case kLimitAllData:
        out << "(All Data)" << kLineEnd;
        break;
    case kLimitNewestChanges:
        out << "(Last " << estimation.LimitCount() << " Data)" << kLineEnd;
        break;
    default:
        out << "(Last " << estimation.LimitDays() << " Days)" << kLineEnd;
        break;
    }
}

}  // namespace

void WriteLifeSpanLines(CQXLogger& logger, std::size_t drive, bool useMax, std::ostream& out)
{
    // The settings may have changed since the last estimate; the report must show the current one.
    logger.InvalidateEstimations();
    const EstimationView estimation = logger.GetEstimation(drive, useMax);
    out << kExpectedLabel << TecDateText(estimation.result) << kLineEnd;
    out << kCalculatedLabel << (useMax ? "Maximum Erase Count " : "Average Erase Count ");
    WriteLimit(logger.Estimation(), out);
}

std::string BuildDriveReport(const ReportHeader& header, const CQXSmart::StatusList& statuses,
                             CQXLogger& logger, bool useMax, bool hideSerial)
{
    std::ostringstream report;
    report << kHeaderRule << header.title << ' ' << header.version << kHeaderRule << kLineEnd;
    report << header.about << kLineEnd;
    for (std::size_t drive = 0; drive < statuses.size(); ++drive) {
        if (!statuses[drive]) {
            continue;  // a drive of neither family has nothing to report
        }
        statuses[drive]->WriteReport(report, hideSerial);
        WriteLifeSpanLines(logger, drive, useMax, report);
    }
    return report.str();
}
