/*
 * Assembles the text report of all drives. BuildDriveReport writes the header and then, for each
 * drive with a snapshot, the family's own report followed by the life span lines. Those lines come
 * from the logger, which is made to estimate afresh, and their wording follows the basis that
 * LifeSpanBasisOf derives from the drive's family. A drive's index in the status list also selects
 * its estimation and its verdict, so the three must be in the same order.
 */
#include "monitor/drive_report.h"

#include "analysis/tec_date_text.h"
#include "core/qx_logger.h"
#include "monitor/drive_presentation.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/life_span_estimation.h"
#include "util/line_end.h"

#include <sstream>

namespace {

constexpr char kHeaderRule[] = "-------";
// Labels padded to the report's value column, as in the drives' own reports.
constexpr char kExpectedLabel[] = "Expected T.E.C.:             ";
constexpr char kCalculatedLabel[] = "T.E.C. Calculated using:     ";
constexpr std::size_t kLabelWidth = 29;
// The build stops if an edited label no longer fills the value column; the 1 taken off is the
// terminating null that sizeof counts.
static_assert(sizeof kExpectedLabel - 1 == kLabelWidth);
static_assert(sizeof kCalculatedLabel - 1 == kLabelWidth);

// Completes the line begun by the caller and ends it: a limit to the newest changes with a count
// of 50 gives "(Last 50 Data)". Any limit type not listed is written as days.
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

std::uint64_t CapacityOf(const CQXStatus& snapshot)
{
    const CSSDStatus* raw = snapshot.GetSSDStatus();
    // 0 stands for an unknown capacity, as WriteLifeSpanLines expects.
    return raw != nullptr ? raw->Capacity() : 0;
}

}  // namespace

void WriteLifeSpanLines(CQXLogger& logger, std::size_t drive, bool useMax, std::ostream& out, LifeSpanBasis basis,
                        std::uint64_t capacity)
{
    // The settings may have changed since the last estimate; the report must show the current one.
    logger.InvalidateEstimations();
    const EstimationView estimation = logger.GetEstimation(drive, useMax);
    out << kExpectedLabel << TecDateText(estimation.result);
    // With life used as the basis, useMax has no say in the wording, though it is still passed to
    // GetEstimation above.
    if (basis == LifeSpanBasis::LifeUsed) {
        if (estimation.result.reached) {
            out << " (the rated life is used up)";
        }
        out << kLineEnd << kCalculatedLabel << "Life Used ";
    } else {
        out << kLineEnd << kCalculatedLabel << (useMax ? "Maximum Erase Count " : "Average Erase Count ");
    }
    WriteLimit(logger.Estimation(), out);
    WriteEstimateWorkingLines(estimation.result, basis, capacity, out);
}


LifeSpanBasis LifeSpanBasisOf(const CQXStatus& snapshot)
{
    const CSSDStatus* raw = snapshot.GetSSDStatus();
    // A null status passes neither cast and so falls back to the erase count.
    const bool lifeUsed =
        dynamic_cast<const CSATAWearStatus*>(raw) != nullptr || dynamic_cast<const CNVMeStatus*>(raw) != nullptr;
    return lifeUsed ? LifeSpanBasis::LifeUsed : LifeSpanBasis::EraseCount;
}

std::string BuildDriveReport(const ReportHeader& header, const CQXSmart::StatusList& statuses,
                             CQXLogger& logger, bool useMax, bool hideSerial, const std::vector<HealthVerdict>* verdicts)
{
    std::ostringstream report;
    report << kHeaderRule << header.title << ' ' << header.version << kHeaderRule << kLineEnd;
    report << header.about << kLineEnd;
    for (std::size_t drive = 0; drive < statuses.size(); ++drive) {
        if (!statuses[drive]) {
            continue;  // a drive of neither family has nothing to report
        }
        // A verdict list shorter than the statuses leaves the remaining drives without a verdict,
        // and their health line is left out.
        const HealthVerdict* verdict = verdicts != nullptr && drive < verdicts->size() ? &(*verdicts)[drive] : nullptr;
        WriteDriveReport(*statuses[drive], report, hideSerial, verdict);
        WriteLifeSpanLines(logger, drive, useMax, report, LifeSpanBasisOf(*statuses[drive]),
                           CapacityOf(*statuses[drive]));
    }
    return report.str();
}
