#pragma once
// The erase count graph's input kept between paints: a history of years is copied and indexed
// once, not at every paint, pan or zoom step.
#include "analysis/erase_count_graph_input.h"

#include <cstdint>

class EraseCountGraphInputCache {
public:
    // What GatherGraphInput gives, with the markers' index. The history, the estimations and the
    // index are gathered again only when the logger, the drive or the logger's revision of the
    // drive's history changed; the present time and the snapshot's values at every call.
    const EraseCountGraphInput& Gather(CQXLogger& logger, const CQXSmart::StatusList& statuses, int drive,
                                       bool useMax);

private:
    EraseCountGraphInput input_;
    const CQXLogger* logger_ = nullptr;
    std::uint64_t revision_ = 0;
};
