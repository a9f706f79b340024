#pragma once
// Which drive the drive window shows when it first opens: the one that needs attention first.
#include "analysis/health_verdict.h"

#include <cstddef>
#include <optional>
#include <vector>

// What the choice knows of one drive, in drive index order.
struct DriveAttention {
    // The drive's health verdict, ranked by Severity (Bad, Caution, Unknown, Good); absent while
    // none has been judged, which ranks below every verdict.
    std::optional<HealthLevel> verdict;
    // The points of its history (logged rows read back and appended).
    std::size_t historyPoints = 0;
};

// The index of the drive with the worst verdict, among equals the one with the longest history,
// among those the first; 0 for an empty list (the list's first entry, or none).
std::size_t FirstShownDrive(const std::vector<DriveAttention>& drives);
