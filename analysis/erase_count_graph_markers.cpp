#include "analysis/erase_count_graph_markers.h"

#include "analysis/life_span_estimation.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

int RoundPixel(double v)
{
    if (std::isnan(v)) {
        return static_cast<int>(-kFarPixels);
    }
    return static_cast<int>(std::floor(std::clamp(v, -kFarPixels, kFarPixels) + 0.5));
}

int GraphPixelMap::X(double day) const
{
    return RoundPixel((day - view.xOrigin) / view.xSpan * plot.Width()) + plot.left;
}

int GraphPixelMap::Y(double value) const
{
    return plot.bottom - RoundPixel((value - view.yOrigin) / view.ySpan * plot.Height());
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
        for (std::size_t j = bottom; j < top;) {
            const GraphPoint at{x(j), y(j)};
            const std::size_t end = EndOfStretch(j, top, [&](std::size_t k) { return GraphPoint{x(k), y(k)} == at; });
            found.push_back(VisibleMarker{at, series.points[end - 1], id, run.flag});
            j = end;
        }
    }
}

std::vector<VisibleMarker> GraphMarkerIndex::Visible(const EraseCountGraphInput& input, const GraphPixelMap& map) const
{
    std::vector<VisibleMarker> found;
    AddVisible(input, map, GraphSeriesId::Average, found);
    AddVisible(input, map, GraphSeriesId::Maximum, found);
    // Runs of one series may meet at a pixel again: the last marker there stands for all.
    const auto key = [](const VisibleMarker& m) { return std::make_tuple(m.series, m.flag, m.at.x, m.at.y); };
    std::sort(found.begin(), found.end(), [&](const VisibleMarker& a, const VisibleMarker& b) {
        return std::make_tuple(key(a), b.point) < std::make_tuple(key(b), a.point);  // the last first
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [&](const VisibleMarker& a, const VisibleMarker& b) { return key(a) == key(b); }),
                found.end());
    std::sort(found.begin(), found.end(), [](const VisibleMarker& a, const VisibleMarker& b) {
        return std::make_tuple(a.point, a.series) < std::make_tuple(b.point, b.series);
    });
    return found;
}
