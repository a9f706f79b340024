#include "analysis/erase_count_graph_markers.h"

#include "util/double_precision.h"
#include "util/life_span_estimation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// Pixels beyond any screen: far-off coordinates are kept there instead of overflowing.
constexpr double kFarPixels = 1 << 24;

const std::vector<std::uint32_t>& ValuesOf(const EraseCountGraphInput& input, GraphSeriesId id)
{
    return id == GraphSeriesId::Average ? input.averages : input.maxima;
}

const GraphSeries& SeriesOf(const EraseCountGraphInput& input, GraphSeriesId id)
{
    return id == GraphSeriesId::Average ? input.average : input.maximum;
}

std::size_t PointCountOf(const EraseCountGraphInput& input)
{
    return std::min({input.days.size(), input.averages.size(), input.maxima.size()});
}

// The first index in [begin, end) where holds turns false; holds is true on a prefix.
template <class Holds>
std::size_t EndOfPrefix(std::size_t begin, std::size_t end, Holds holds)
{
    while (begin < end) {
        const std::size_t middle = begin + (end - begin) / 2;
        if (holds(middle)) {
            begin = middle + 1;
        } else {
            end = middle;
        }
    }
    return begin;
}

// The end of the stretch from first on where holds stays true (it holds at first), by steps that
// double and then a binary search: a stretch of n points costs about 2 log n tests.
template <class Holds>
std::size_t EndOfStretch(std::size_t first, std::size_t end, Holds holds)
{
    std::size_t known = first;  // holds here
    std::size_t step = 1;
    while (step < end - known && holds(known + step)) {
        known += step;
        step *= 2;
    }
    return EndOfPrefix(known + 1, std::min(end, known + step), holds);
}

// The same end, looked for first at first + guess and from there outward: a guess that is right,
// as the length of the stretch before mostly is, costs two tests.
template <class Holds>
std::size_t EndOfStretchNear(std::size_t first, std::size_t end, std::size_t guess, Holds holds)
{
    const std::size_t at = first + std::min(std::max<std::size_t>(guess, 1), end - first);
    if (at < end && holds(at)) {
        return EndOfStretch(at, end, holds);
    }
    std::size_t after = at;  // holds no more here, or the end
    std::size_t step = 1;
    while (after - first > step && !holds(after - step)) {
        after -= step;
        step *= 2;
    }
    const std::size_t holding = after - first > step ? after - step : first;
    return EndOfPrefix(holding + 1, after, holds);
}

// The smallest count above from whose row lies above row, found near where the scale puts it; 0
// when a few steps do not find it (a view so far out that the estimate is off).
std::uint64_t FirstCountAbove(const GraphPixelMap& map, std::uint32_t from, int row)
{
    constexpr int kSteps = 4;
    const double rows = map.plot.bottom - row;
    const double estimate = std::ceil(map.view.yOrigin + (rows + 0.5) * map.view.ySpan / map.plot.Height());
    if (!(estimate < 4294967296.0)) {
        return 0;
    }
    std::uint64_t count = std::max<std::uint64_t>(from + std::uint64_t{1}, estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0);
    const auto above = [&](std::uint64_t c) { return c > 0xFFFFFFFFu || map.Y(static_cast<double>(c)) < row; };
    for (int i = 0; i < kSteps && count > from + std::uint64_t{1} && above(count - 1); ++i) {
        --count;
    }
    for (int i = 0; i < kSteps && !above(count); ++i) {
        ++count;
    }
    const bool found = above(count) && (count == from + std::uint64_t{1} || !above(count - 1));
    return found ? count : 0;
}

}  // namespace

int RoundPixel(double v)
{
    if (std::isnan(v)) {
        return static_cast<int>(-kFarPixels);
    }
    return static_cast<int>(std::floor(std::clamp(v, -kFarPixels, kFarPixels) + 0.5));
}

// Stored before the rounding, so that x87 code rounds a point the same way wherever it is mapped.
int GraphPixelMap::X(double day) const
{
    return RoundPixel(InDoublePrecision((day - view.xOrigin) / view.xSpan * plot.Width())) + plot.left;
}

int GraphPixelMap::Y(double value) const
{
    return plot.bottom - RoundPixel(InDoublePrecision((value - view.yOrigin) / view.ySpan * plot.Height()));
}

GraphMarkerIndex::GraphMarkerIndex(const EraseCountGraphInput& input)
{
    AddRuns(input, GraphSeriesId::Average);
    AddRuns(input, GraphSeriesId::Maximum);
}

// A run ends where the flag changes, the day falls (or is no number) or the count falls.
void GraphMarkerIndex::AddRuns(const EraseCountGraphInput& input, GraphSeriesId id)
{
    Series& series = series_[static_cast<int>(id)];
    const std::vector<std::int32_t>& flags = SeriesOf(input, id).flags;
    const std::vector<std::uint32_t>& values = ValuesOf(input, id);
    const std::size_t count = std::min(PointCountOf(input), flags.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t flag = flags[i];
        if (flag != kPointUsed && flag != kPointNotUsed) {
            continue;
        }
        const bool continues = !series.runs.empty() && series.runs.back().flag == flag && [&] {
            const std::size_t previous = series.points.back();
            return input.days[i] >= input.days[previous] && values[i] >= values[previous];
        }();
        if (!continues) {
            series.runs.push_back(Run{series.points.size(), series.points.size(), flag});
        }
        series.points.push_back(i);
        series.runs.back().end = series.points.size();
    }
}

// Along a run X does not fall and Y does not rise, so the points inside the plot follow each other,
// and so do the points of each pixel.
void GraphMarkerIndex::AddVisible(const EraseCountGraphInput& input, const GraphPixelMap& map, GraphSeriesId id,
                                  std::vector<VisibleMarker>& found) const
{
    const Series& series = series_[static_cast<int>(id)];
    const std::vector<std::uint32_t>& values = ValuesOf(input, id);
    const auto x = [&](std::size_t j) { return map.X(input.days[series.points[j]]); };
    const auto y = [&](std::size_t j) { return map.Y(values[series.points[j]]); };
    const GraphRect& plot = map.plot;
    for (const Run& run : series.runs) {
        const std::size_t left = EndOfPrefix(run.begin, run.end, [&](std::size_t j) { return x(j) <= plot.left; });
        const std::size_t right = EndOfPrefix(left, run.end, [&](std::size_t j) { return x(j) < plot.right; });
        const std::size_t bottom = EndOfPrefix(left, right, [&](std::size_t j) { return y(j) > plot.bottom; });
        const std::size_t top = EndOfPrefix(bottom, right, [&](std::size_t j) { return y(j) > plot.top; });
        // The column's stretch first, then the row's within it, one coordinate per test, each
        // guessed from the one before.
        std::size_t column = bottom;
        std::size_t columnLength = 1;
        for (std::size_t j = bottom; j < top;) {
            const GraphPoint at{x(j), y(j)};
            if (j >= column) {
                column = EndOfStretchNear(j, top, columnLength, [&](std::size_t k) { return x(k) == at.x; });
                columnLength = column - j;
            }
            const std::size_t end = RowEnd(j, column, at.y, series, values, map);
            found.push_back(VisibleMarker{at, series.points[end - 1], id, run.flag});
            j = end;
        }
    }
}

// Where the row at j ends within [j, column): mostly the column's end; otherwise where the counts
// reach the first one of the next row, found among the counts alone, without a pixel per test.
std::size_t GraphMarkerIndex::RowEnd(std::size_t j, std::size_t column, int row, const Series& series,
                                     const std::vector<std::uint32_t>& values, const GraphPixelMap& map)
{
    const auto sameRow = [&](std::size_t k) { return map.Y(values[series.points[k]]) == row; };
    if (sameRow(column - 1)) {
        return column;
    }
    const std::uint64_t next = FirstCountAbove(map, values[series.points[j]], row);
    if (next == 0) {
        return EndOfStretch(j, column, sameRow);
    }
    return EndOfPrefix(j + 1, column, [&](std::size_t k) { return values[series.points[k]] < next; });
}

// Whether two runs of one series draw the same marker: only then can they meet at a pixel.
bool GraphMarkerIndex::RunsMayMeet() const
{
    for (const Series& series : series_) {
        int used = 0;
        int other = 0;
        for (const Run& run : series.runs) {
            (run.flag == kPointUsed ? used : other) += 1;
        }
        if (used > 1 || other > 1) {
            return true;
        }
    }
    return false;
}

std::vector<VisibleMarker> GraphMarkerIndex::Visible(const EraseCountGraphInput& input, const GraphPixelMap& map) const
{
    std::vector<VisibleMarker> average;
    std::vector<VisibleMarker> maximum;
    AddVisible(input, map, GraphSeriesId::Average, average);
    AddVisible(input, map, GraphSeriesId::Maximum, maximum);
    const auto inOrder = [](const VisibleMarker& a, const VisibleMarker& b) {
        return std::make_tuple(a.point, a.series) < std::make_tuple(b.point, b.series);
    };
    std::vector<VisibleMarker> found;
    if (!RunsMayMeet()) {
        // Each series' markers come in the points' order already.
        found.reserve(average.size() + maximum.size());
        std::merge(average.begin(), average.end(), maximum.begin(), maximum.end(), std::back_inserter(found), inOrder);
        return found;
    }
    found = std::move(average);
    found.insert(found.end(), maximum.begin(), maximum.end());
    // Runs of one series may meet at a pixel again: the last marker there stands for all.
    const auto key = [](const VisibleMarker& m) { return std::make_tuple(m.series, m.flag, m.at.x, m.at.y); };
    std::sort(found.begin(), found.end(), [&](const VisibleMarker& a, const VisibleMarker& b) {
        return std::make_tuple(key(a), b.point) < std::make_tuple(key(b), a.point);  // the last first
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [&](const VisibleMarker& a, const VisibleMarker& b) { return key(a) == key(b); }),
                found.end());
    std::sort(found.begin(), found.end(), inOrder);
    return found;
}

GraphMarkerShape MarkerShapeOf(GraphSeriesId series)
{
    return series == GraphSeriesId::Maximum ? GraphMarkerShape::Cross : GraphMarkerShape::Plus;
}

std::pair<MarkerStroke, MarkerStroke> MarkerStrokes(GraphPoint at, int h, GraphMarkerShape shape, const GraphRect& plot)
{
    const int x = at.x;
    const int y = at.y;
    if (shape == GraphMarkerShape::Plus) {
        return {MarkerStroke{{std::max(x - h, plot.left), y}, {std::min(x + h + 1, plot.right), y}},
                MarkerStroke{{x, std::max(y - h, plot.top)}, {x, std::min(y + h + 1, plot.bottom)}}};
    }
    // Each diagonal keeps its 45 degrees: its arms are shortened, not bent, at an edge.
    const int right = plot.right - 1;  // the last column inside
    const int upperLeft = std::max(0, std::min({h, x - plot.left, y - plot.top}));
    const int lowerRight = std::max(0, std::min({h, right - x, plot.bottom - y}));
    const int lowerLeft = std::max(0, std::min({h, x - plot.left, plot.bottom - y}));
    const int upperRight = std::max(0, std::min({h, right - x, y - plot.top}));
    return {MarkerStroke{{x - upperLeft, y - upperLeft}, {x + lowerRight + 1, y + lowerRight + 1}},
            MarkerStroke{{x - lowerLeft, y + lowerLeft}, {x + upperRight + 1, y - upperRight - 1}}};
}
