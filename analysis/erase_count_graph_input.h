#pragma once
// Everything the erase count graph shows at one paint, copied from the history log, the
// estimations and the snapshot of the selected drive.
#include "core/qx_smart.h"
#include "util/life_span_estimation.h"

#include <cstdint>
#include <memory>
#include <vector>

class CQXLogger;
class GraphMarkerIndex;

// One estimated series: the fitted line and how it used every history point.
struct GraphSeries {
    EstimationResult estimation;
    std::vector<std::int32_t> flags;  // kPoint...; a point without a flag is not drawn
};

struct EraseCountGraphInput {
    int drive = -1;  // the selected drive index; -1 for none
    std::vector<double> days;  // day numbers of the history points, oldest first
    std::vector<std::uint32_t> averages;
    std::vector<std::uint32_t> maxima;
    GraphSeries average;
    GraphSeries maximum;
    bool useMax = false;  // the TEC text follows the maximum series
    double now = 0;       // day number of the present
    std::uint64_t capacity = 0;  // bytes; 0 when no drive is selected
    bool hasRemainingLife = false;  // a Barefoot drive reports its remaining life
    std::uint32_t remainingLife = 0;  // percent
    // The two further families: the values are life used in hundredths of a percent, shown in
    // percent.
    bool lifeUsed = false;
    // The markers' index over days, counts and flags as they are here; without one a paint makes
    // its own. Whoever changes those lists drops it.
    std::shared_ptr<const GraphMarkerIndex> markers;

    std::size_t PointCount() const { return days.size(); }
};

// The input for drive (an index into statuses, or -1) at the present time of the program clock.
// Asks the logger for the maximum estimation first, then the average one.
EraseCountGraphInput GatherGraphInput(CQXLogger& logger, const CQXSmart::StatusList& statuses, int drive,
                                      bool useMax);

// Sets what input takes from the settings, the clock and the snapshot of input.drive again,
// leaving the history and the estimations as they are.
void RefreshGraphInput(const CQXSmart::StatusList& statuses, bool useMax, EraseCountGraphInput& input);
