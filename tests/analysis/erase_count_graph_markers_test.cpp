// The graph's point markers bounded by pixels: the same picture as one marker per point, and a
// paint of years of history no longer than the plot's pixels; its input kept between paints.
#include "analysis/erase_count_graph_input_cache.h"
#include "analysis/erase_count_graph_markers.h"
#include "core/qx_logger.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "tests/analysis/graph_marker_reference.h"
#include "tests/analysis/graph_test_support.h"
#include "util/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr GraphColour kGrey = Rgb(128, 128, 128);

bool IsPointColour(const GraphColour& c)
{
    return c == Rgb(0, 255, 0) || c == Rgb(150, 255, 150) || c == Rgb(255, 0, 0) || c == Rgb(255, 150, 150);
}

std::vector<LineOperation> PaintedMarkers(const GraphOperations& ops)
{
    std::vector<LineOperation> lines;
    for (const GraphOperation& op : ops) {
        if (const auto* rect = std::get_if<RectangleOperation>(&op); rect && rect->outline == kGrey) {
            break;  // the legend
        }
        if (const auto* line = std::get_if<LineOperation>(&op); line && IsPointColour(line->colour)) {
            lines.push_back(*line);
        }
    }
    return lines;
}

// A history of n points: rising counts with steps, repeats and a fall (a swapped drive), days
// that repeat, flags of every kind.
EraseCountGraphInput History(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    EraseCountGraphInput input;
    input.drive = 0;
    input.now = -1e9;  // no present-time line among the markers
    double day = 10;
    std::uint32_t average = 200;
    for (std::size_t i = 0; i < n; ++i) {
        day += (random() % 4) * 0.01;
        average += random() % 3;
        if (i == n / 2) {
            average /= 2;
        }
        input.days.push_back(day);
        input.averages.push_back(average);
        input.maxima.push_back(average + 40 + random() % 20);
        input.average.flags.push_back(static_cast<std::int32_t>(random() % 3));
        input.maximum.flags.push_back(i + 100 > n ? kPointUsed : kPointNotUsed);
    }
    return input;
}

// plot: where the paint laid the plot out (its left edge follows the value labels' width).
GraphOperations PaintOver(const EraseCountGraphInput& input, const GraphView& view, GraphRect* plot = nullptr)
{
    CEraseCountGraph graph;
    const FixedTextMeasure measure;
    graph.Paint(input, StandardClient(), measure);
    graph.SetView(view);
    GraphOperations ops = graph.Paint(input, StandardClient(), measure);
    if (plot != nullptr) {
        *plot = graph.Plot();
    }
    return ops;
}

TEST(GraphMarkers, SamePictureAsEveryPointsMarkerInOrder)
{
    struct Case {
        const char* name;
        EraseCountGraphInput input;
    };
    std::vector<Case> cases{{"small", History(300, 1)}, {"dense", History(20000, 2)}};
    EraseCountGraphInput unordered = History(2000, 3);
    std::shuffle(unordered.days.begin(), unordered.days.end(), std::mt19937(4));
    unordered.days[7] = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"days out of order", unordered});
    const GraphView views[] = {{9, 30, 0, 1000}, {12, 0.5, 300, 40}, {0, 9125, 0, 1e6}, {40, 1, 0, 100}};
    for (const Case& c : cases) {
        for (const GraphView& view : views) {
            GraphRect plot;
            const GraphOperations ops = PaintOver(c.input, view, &plot);
            const GraphPixelMap map{plot, view};
            std::size_t every = 0;
            EXPECT_EQ(PaintedMarkers(ops), ReferenceVisibleMarkers(c.input, map, &every)) << c.name << " " << view.xOrigin;
            if (std::string(c.name) == "dense" && view.xSpan == 9125) {
                EXPECT_LT(PaintedMarkers(ops).size() * 4, every) << "most markers fall on a pixel drawn later";
            }
        }
    }
}

TEST(GraphMarkers, AnIndexedInputPaintsAsOneWithout)
{
    EraseCountGraphInput indexed = History(5000, 5);
    const EraseCountGraphInput plain = indexed;
    indexed.markers = std::make_shared<const GraphMarkerIndex>(indexed);
    const GraphView view{9, 40, 0, 800};
    EXPECT_EQ(PaintedMarkers(PaintOver(indexed, view)), PaintedMarkers(PaintOver(plain, view)));
}

// Before the grid loops were bounded, such origins made one grid line after another without end:
// the first value step lands so far below the origin that a step no longer moves the line.
TEST(GraphGrid, AFarOriginDrawsNoMoreLinesThanThePlotHasPixels)
{
    const GraphView far[] = {
        {0, 30, 6.1458237120226511e+277, 2.65625},           {0, 30, 4.4451630042669265e+39, 0.005615234375},
        {1e300, 30, 9.5105384382903297e+235, 0.000152587890625}, {-1e300, 0.1, 1e300, 10},
        {1e15, 30, 3.3e17, 1000},
    };
    const GraphRect plot = PlotRectangle(StandardClient());
    for (const GraphView& view : far) {
        const GraphOperations ops = PaintOver(History(10, 6), view);
        EXPECT_LE(OfKind<LineOperation>(ops).size(), static_cast<std::size_t>(plot.Width() + plot.Height() + 20))
            << view.xOrigin << " " << view.yOrigin;
    }
}

// A view panned far from the data: the first grid position rounds many steps off the plot.
// Every grid line still lies in the plot, a step apart, so there are no more of them than the
// width over 35 pixels and the height over 20 have room for (the fuzz target's bound).
TEST(GraphGrid, AFarPannedViewKeepsEveryGridLineInThePlot)
{
    const GraphView far[] = {
        {1e20, 100, 0, 1000}, {0, 100, 1e20, 1000}, {1e20, 100, 1e20, 1000}, {1.5e17, 100, 3.3e17, 1000},
        {1e300, 30, 9.5105384382903297e+235, 0.000152587890625}, {-1e300, 0.1, 1e300, 10},
    };
    for (const GraphView& view : far) {
        GraphRect plot;  // as the value labels widened its margin
        const GraphOperations ops = PaintOver(History(10, 6), view, &plot);
        std::size_t vertical = 0;
        std::size_t horizontal = 0;
        for (const LineOperation& line : OfKind<LineOperation>(ops)) {
            if (line.colour != Rgb(64, 64, 64)) {
                continue;
            }
            if (line.from.x == line.to.x) {
                ++vertical;
                EXPECT_GE(line.from.x, plot.left) << view.xOrigin;
                EXPECT_LE(line.from.x, plot.right) << view.xOrigin;
            } else {
                ++horizontal;
                EXPECT_GE(line.from.y, plot.top) << view.yOrigin;
                EXPECT_LE(line.from.y, plot.bottom) << view.yOrigin;
            }
        }
        EXPECT_LE(vertical, static_cast<std::size_t>(plot.Width() / 35 + 1)) << view.xOrigin;
        EXPECT_LE(horizontal, static_cast<std::size_t>(plot.Height() / 20 + 1)) << view.yOrigin;
    }
}

// 5.5 days over 400 pixels from day 0.5: a line every day, the sixth step a hair beyond the right
// edge in double precision and short of it in 80 bits. Both builds draw the five lines.
TEST(GraphGrid, DayLinesAtTheRightEdgeAsInTheNativeBuild)
{
    const GraphOperations ops = PaintOver(History(10, 7), GraphView{0.5, 5.5, 0, 1000});
    std::vector<int> columns;
    for (const LineOperation& line : OfKind<LineOperation>(ops)) {
        if (line.style == GraphPenStyle::Dotted && line.from.x == line.to.x && line.colour == Rgb(64, 64, 64)) {
            columns.push_back(line.from.x);
        }
    }
    EXPECT_EQ(columns, (std::vector<int>{72, 145, 218, 291, 363}));
}

TEST(GraphInputCache, GathersAgainOnlyWhenTheHistoryOrTheDriveChanged)
{
    SetClockForTesting(Time("2008-Feb-01 12:00:00"));
    TempFolder folder;
    CQXLogger logger(folder.Wide());
    CQXSmart::StatusList statuses;
    const auto poll = [&](const char* time, std::uint32_t average) {
        statuses = {Jmf("2008-Jan-01 00:00:00", 300), Barefoot(time, average)};
        logger.UpdateFrom(statuses);
    };
    poll("2008-Jan-01 00:00:00", 100);
    poll("2008-Jan-02 00:00:00", 101);
    EraseCountGraphInputCache cache;
    const EraseCountGraphInput& first = cache.Gather(logger, statuses, 1, false);
    const auto index = first.markers;
    ASSERT_NE(index, nullptr);
    const std::size_t points = first.days.size();
    EXPECT_GE(points, 1u);

    SetClockForTesting(Time("2008-Feb-02 12:00:00"));
    const EraseCountGraphInput& again = cache.Gather(logger, statuses, 1, true);
    EXPECT_EQ(again.markers, index) << "same history: nothing gathered again";
    EXPECT_EQ(again.now, 32.5) << "the present moves on";
    EXPECT_TRUE(again.useMax);

    poll("2008-Jan-03 00:00:00", 102);
    EXPECT_EQ(cache.Gather(logger, statuses, 1, true).days.size(), points + 1) << "a new row";
    const auto afterRow = cache.Gather(logger, statuses, 1, true).markers;
    EXPECT_NE(afterRow, index);

    logger.InvalidateEstimations();
    EXPECT_NE(cache.Gather(logger, statuses, 1, true).markers, afterRow) << "new settings, new flags";
    EXPECT_EQ(cache.Gather(logger, statuses, 0, true).drive, 0) << "another drive";
    EXPECT_EQ(cache.Gather(logger, statuses, 0, true).days.size(), logger.TimePoints(0).size());
    EXPECT_EQ(cache.Gather(logger, statuses, 5, true).drive, -1) << "no drive";
    SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
}

}  // namespace
