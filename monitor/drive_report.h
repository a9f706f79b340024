#pragma once
// The report of all drives that the drive window copies to the clipboard: a header, then every
// drive's own report followed by its expected T.E.C. lines. Narrow text, lines ended by "\r\n".
#include "analysis/health_verdict.h"
#include "core/qx_smart.h"
#include "monitor/estimate_working_text.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class CQXLogger;

// The program's own texts at the head of the report (its title, version and about line).
struct ReportHeader {
    std::string title;
    std::string version;
    std::string about;
};

// "Expected T.E.C.:" with the drive's date (or "unavailable", or "already reached" for a drive
// at or past its rated count) and "T.E.C. Calculated using:" with the series and the limit of
// the estimation, then the working of the estimate (estimate_working_text.h; capacity in bytes,
// 0 when unknown). Recomputes the drive's estimations first. Life used names "Life Used" as its
// series, and a drive that has used up its rated life says so.
void WriteLifeSpanLines(CQXLogger& logger, std::size_t drive, bool useMax, std::ostream& out,
                        LifeSpanBasis basis = LifeSpanBasis::EraseCount, std::uint64_t capacity = 0);

// The basis of a snapshot's estimation.
LifeSpanBasis LifeSpanBasisOf(const CQXStatus& snapshot);

// The whole report over the snapshots as they are: it does not refresh.
// With verdicts (per drive index), each drive's "Health Status:" line follows its identity lines.
std::string BuildDriveReport(const ReportHeader& header, const CQXSmart::StatusList& statuses,
                             CQXLogger& logger, bool useMax, bool hideSerial,
                             const std::vector<HealthVerdict>* verdicts = nullptr);
