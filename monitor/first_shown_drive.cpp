// The drive the drive window opens on.
#include "monitor/first_shown_drive.h"

#include <tuple>

namespace {

// Orders by verdict first (none below every verdict), then by history.
auto Rank(const DriveAttention& drive)
{
    return std::make_tuple(drive.verdict.has_value(), drive.verdict ? Severity(*drive.verdict) : 0,
                           drive.historyPoints);
}

}  // namespace

// A drive without history shows an empty graph and no T.E.C. date; the one with the longest
// history shows the most. Ties keep the lower index, the list's order.
std::size_t FirstShownDrive(const std::vector<DriveAttention>& drives)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < drives.size(); ++i) {
        if (Rank(drives[best]) < Rank(drives[i])) {
            best = i;
        }
    }
    return best;
}
