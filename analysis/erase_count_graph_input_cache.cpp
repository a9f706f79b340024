/*
 * Keeps one gathered input and decides at each call whether to build it anew or only refresh it.
 * The returned reference is to that kept input, so the next call changes what it shows.
 */
#include "analysis/erase_count_graph_input_cache.h"

#include "analysis/erase_count_graph_markers.h"
#include "core/qx_logger.h"

#include <memory>

// The estimations are asked for first: a stale one is made again there, and changes the revision.
const EraseCountGraphInput& EraseCountGraphInputCache::Gather(CQXLogger& logger,
                                                               const CQXSmart::StatusList& statuses, int drive,
                                                               bool useMax)
{
    const bool known = drive >= 0 && static_cast<std::size_t>(drive) < statuses.size();
    if (known) {
        logger.GetEstimation(static_cast<std::size_t>(drive), true);
        logger.GetEstimation(static_cast<std::size_t>(drive), false);
    }
    // Read after the estimations: were 7 read first and the estimation raised it to 8, the next
    // call would find 8 against 7 and gather again for nothing.
    const std::uint64_t revision = known ? logger.HistoryRevision(static_cast<std::size_t>(drive)) : 0;
    const int gathered = known ? drive : -1;
    if (&logger != logger_ || gathered != input_.drive || revision != revision_) {
        input_ = GatherGraphInput(logger, statuses, drive, useMax);
        input_.markers = std::make_shared<const GraphMarkerIndex>(input_);
        logger_ = &logger;
        revision_ = revision;
        return input_;
    }
    RefreshGraphInput(statuses, useMax, input_);
    return input_;
}
