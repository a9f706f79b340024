/*
 * Collects what the erase count graph draws, from the logger's history and estimations and from a
 * drive's status snapshot. GatherGraphInput builds a whole new input, while RefreshGraphInput
 * renews the time, the useMax choice and the snapshot's values in an existing one and leaves its
 * history and series alone. Both read the snapshot through CopyDrive.
 */
#include "analysis/erase_count_graph_input.h"

#include "core/qx_logger.h"
#include "status/idx_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/clock.h"
#include "util/day_number.h"

#include <algorithm>

namespace {

GraphSeries SeriesOf(const EstimationView& view)
{
    return GraphSeries{view.result, view.flags};
}

// The three history lists have one length by the logger's invariant; take the shortest anyway,
// so that a point always has both values.
void CopyHistory(const CQXLogger& logger, std::size_t drive, EraseCountGraphInput& input)
{
    const std::vector<HistoryTimePoint>& points = logger.TimePoints(drive);
    const std::vector<std::uint32_t>& averages = logger.AverageEraseCounts(drive);
    const std::vector<std::uint32_t>& maxima = logger.MaximumEraseCounts(drive);
    // With 5, 5 and 4 entries the first 4 of each list are taken.
    const std::size_t count = std::min({points.size(), averages.size(), maxima.size()});
    for (std::size_t i = 0; i < count; ++i) {
        input.days.push_back(points[i].dayNumber);
    }
    input.averages.assign(averages.begin(), averages.begin() + static_cast<std::ptrdiff_t>(count));
    input.maxima.assign(maxima.begin(), maxima.begin() + static_cast<std::ptrdiff_t>(count));
}

// A reading that gave no erase counts is never plotted: its point keeps its place (the lists
// stay aligned with the history) but draws no marker in either series.
void HideUnreadPoints(const CQXLogger& logger, std::size_t drive, EraseCountGraphInput& input)
{
    for (std::size_t point : logger.PointsWithoutCounts(drive)) {
        for (GraphSeries* series : {&input.average, &input.maximum}) {
            // The flags come from the estimation and may be fewer than the history's points, so an
            // index past their end is skipped.
            if (point < series->flags.size()) {
                series->flags[point] = kPointUnchanged;
            }
        }
    }
}

void CopyDrive(const CQXStatus& snapshot, EraseCountGraphInput& input)
{
    const CSSDStatus* raw = snapshot.GetSSDStatus();
    if (raw == nullptr) {
        return;
    }
    input.capacity = raw->Capacity();
    if (const auto* barefoot = dynamic_cast<const CIDXStatus*>(raw)) {
        input.hasRemainingLife = true;
        input.remainingLife = barefoot->RemainingLife();
    }
    input.lifeUsed = dynamic_cast<const CSATAWearStatus*>(raw) != nullptr || dynamic_cast<const CNVMeStatus*>(raw) != nullptr;
}

}  // namespace

void RefreshGraphInput(const CQXSmart::StatusList& statuses, bool useMax, EraseCountGraphInput& input)
{
    input.useMax = useMax;
    input.now = DayNumber(LocalNow());
    // Cleared first, since CopyDrive returns early without a raw status and sets the remaining
    // life only for a CIDXStatus; the former snapshot's values would otherwise stay.
    input.capacity = 0;
    input.hasRemainingLife = false;
    input.remainingLife = 0;
    const auto index = static_cast<std::size_t>(input.drive);
    // A negative drive turns into a huge index in the cast, so the sign is tested on the original
    // value.
    if (input.drive >= 0 && index < statuses.size() && statuses[index]) {
        CopyDrive(*statuses[index], input);
    }
}

EraseCountGraphInput GatherGraphInput(CQXLogger& logger, const CQXSmart::StatusList& statuses, int drive,
                                      bool useMax)
{
    EraseCountGraphInput input;
    input.useMax = useMax;
    input.now = DayNumber(LocalNow());
    // A drive out of range gives an input with just useMax and the time set and no history points.
    if (drive < 0 || static_cast<std::size_t>(drive) >= statuses.size()) {
        return input;
    }
    const auto index = static_cast<std::size_t>(drive);
    input.drive = drive;
    CopyHistory(logger, index, input);
    input.maximum = SeriesOf(logger.GetEstimation(index, true));
    input.average = SeriesOf(logger.GetEstimation(index, false));
    // Has to come after both series are assigned, as the assignments replace the flags it changes.
    HideUnreadPoints(logger, index, input);
    if (statuses[index]) {
        CopyDrive(*statuses[index], input);
    }
    return input;
}
