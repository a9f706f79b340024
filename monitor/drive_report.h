#pragma once
// The report of all drives that the drive window copies to the clipboard: a header, then every
// drive's own report followed by its expected T.E.C. lines. Narrow text, lines ended by "\r\n".
#include "core/qx_smart.h"

#include <cstddef>
#include <ostream>
#include <string>

class CQXLogger;

// The program's own texts at the head of the report (its title, version and about line).
struct ReportHeader {
    std::string title;
    std::string version;
    std::string about;
};

// "Expected T.E.C.:" with the drive's date (or "unavailable") and "T.E.C. Calculated using:"
// with the series and the limit of the estimation. Recomputes the drive's estimations first.
void WriteLifeSpanLines(CQXLogger& logger, std::size_t drive, bool useMax, std::ostream& out);

// The whole report over the snapshots as they are: it does not refresh.
std::string BuildDriveReport(const ReportHeader& header, const CQXSmart::StatusList& statuses,
                             CQXLogger& logger, bool useMax, bool hideSerial);
