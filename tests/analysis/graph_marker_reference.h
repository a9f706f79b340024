#pragma once
// The graph's point markers as they were drawn before one per pixel was kept: every point's
// marker, in order, each two lines clipped to the plot (a plus for the average, a diagonal cross
// for the maximum). And the same list without the markers that an identical marker drawn later
// paints over, which leaves the picture as it is.
#include "analysis/erase_count_graph_markers.h"
#include "util/life_span_estimation.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using MarkerLines = std::pair<LineOperation, LineOperation>;

inline std::optional<MarkerLines> ReferenceMarker(const GraphPixelMap& map, double day, double value,
                                                  std::int32_t flag, GraphColour used, GraphColour other,
                                                  GraphMarkerShape shape)
{
    if (flag != kPointUsed && flag != kPointNotUsed) {
        return std::nullopt;
    }
    const GraphRect& plot = map.plot;
    const GraphPoint at{map.X(day), map.Y(value)};
    if (!(plot.left < at.x && at.x < plot.right && plot.top < at.y && at.y <= plot.bottom)) {
        return std::nullopt;
    }
    const int h = flag == kPointUsed ? 3 : 2;
    const GraphColour colour = flag == kPointUsed ? used : other;
    const auto [first, second] = MarkerStrokes(at, h, shape, plot);
    return MarkerLines{LineOperation{first.from, first.to, colour}, LineOperation{second.from, second.to, colour}};
}

// The markers point i draws: the average's, then the maximum's.
inline std::vector<MarkerLines> ReferenceMarkersOf(const EraseCountGraphInput& input, const GraphPixelMap& map,
                                                   std::size_t i)
{
    const auto flagOf = [](const GraphSeries& s, std::size_t k) { return k < s.flags.size() ? s.flags[k] : 0; };
    std::vector<MarkerLines> markers;
    if (auto m = ReferenceMarker(map, input.days[i], input.averages[i], flagOf(input.average, i), Rgb(0, 255, 0),
                                 Rgb(150, 255, 150), GraphMarkerShape::Plus)) {
        markers.push_back(*m);
    }
    if (auto m = ReferenceMarker(map, input.days[i], input.maxima[i], flagOf(input.maximum, i), Rgb(255, 0, 0),
                                 Rgb(255, 150, 150), GraphMarkerShape::Cross)) {
        markers.push_back(*m);
    }
    return markers;
}

inline auto LineKey(const LineOperation& l)
{
    return std::make_tuple(l.from.x, l.from.y, l.to.x, l.to.y, l.colour.red, l.colour.green, l.colour.blue);
}

// Every point's markers, in order, less those drawn again unchanged later; found from the last
// point back, so that only the kept markers are held, however long the history. total: how many
// markers the old drawing made.
inline std::vector<LineOperation> ReferenceVisibleMarkers(const EraseCountGraphInput& input, const GraphPixelMap& map,
                                                          std::size_t* total = nullptr)
{
    std::set<std::pair<decltype(LineKey(LineOperation{})), decltype(LineKey(LineOperation{}))>> later;
    std::vector<LineOperation> reversed;
    std::size_t count = 0;
    for (std::size_t i = input.days.size(); i-- > 0;) {
        const std::vector<MarkerLines> markers = ReferenceMarkersOf(input, map, i);
        for (auto m = markers.rbegin(); m != markers.rend(); ++m) {
            ++count;
            if (later.insert({LineKey(m->first), LineKey(m->second)}).second) {
                reversed.push_back(m->second);
                reversed.push_back(m->first);
            }
        }
    }
    if (total != nullptr) {
        *total = count;
    }
    return std::vector<LineOperation>(reversed.rbegin(), reversed.rend());
}
