#pragma once
// The point markers of the erase count graph, bounded by what can be seen: of the markers that
// would be drawn at one pixel, for one series and flag, only the last is kept. Drawing the kept
// ones in order gives the same picture as drawing every point's marker in order, since each
// dropped marker is drawn again, unchanged, later; a paint then costs about the plot's pixels,
// not the history's length.
#include "analysis/erase_count_graph.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// floor(v + 0.5) as a pixel coordinate; far-off values are kept far off instead of overflowing.
int RoundPixel(double v);

// Where a day and an erase count fall in the plot, rounded as every drawing of the graph rounds
// them. Out of line on purpose: x87 code inlined at two places could round one value two ways.
struct GraphPixelMap {
    GraphRect plot;
    GraphView view;

    int X(double day) const;
    int Y(double value) const;
};

enum class GraphSeriesId { Average = 0, Maximum = 1 };

// A plus for the average, a diagonal cross for the maximum: the two series differ by shape as well
// as by colour.
enum class GraphMarkerShape { Plus, Cross };
GraphMarkerShape MarkerShapeOf(GraphSeriesId series);

// One straight stroke of a marker; the end point itself is not drawn.
struct MarkerStroke {
    GraphPoint from;
    GraphPoint to;
};

// The two strokes of a marker centred at `at` with arms of h pixels, cut where they would leave
// the plot (its left and top edges and its bottom row inside, as the centre may lie on them).
std::pair<MarkerStroke, MarkerStroke> MarkerStrokes(GraphPoint at, int h, GraphMarkerShape shape, const GraphRect& plot);

struct VisibleMarker {
    GraphPoint at;
    std::size_t point = 0;  // the history point whose marker it is
    GraphSeriesId series = GraphSeriesId::Average;
    std::int32_t flag = 0;  // kPointUsed or kPointNotUsed
};

// The markers' index over one input's history: per series, the runs of drawable points along
// which the day does not fall and the count does not fall, so that both pixel coordinates move
// one way and points on one pixel follow each other. Built once per history, used at every paint.
class GraphMarkerIndex {
public:
    explicit GraphMarkerIndex(const EraseCountGraphInput& input);

    // The markers whose centre lies in the plot (left and top edges outside, the bottom row
    // inside), the last of each pixel, series and flag, in the points' order, the average before
    // the maximum at one point. input is the one the index was built from.
    std::vector<VisibleMarker> Visible(const EraseCountGraphInput& input, const GraphPixelMap& map) const;

private:
    struct Run {
        std::size_t begin = 0;  // into Series::points
        std::size_t end = 0;
        std::int32_t flag = 0;
    };
    struct Series {
        std::vector<std::size_t> points;  // the drawable points, oldest first
        std::vector<Run> runs;
    };

    void AddRuns(const EraseCountGraphInput& input, GraphSeriesId id);
    bool RunsMayMeet() const;
    static std::size_t RowEnd(std::size_t j, std::size_t column, int row, const Series& series,
                              const std::vector<std::uint32_t>& values, const GraphPixelMap& map);
    void AddVisible(const EraseCountGraphInput& input, const GraphPixelMap& map, GraphSeriesId id,
                    std::vector<VisibleMarker>& found) const;

    Series series_[2];
};
