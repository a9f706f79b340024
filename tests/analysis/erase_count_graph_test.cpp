// The erase count graph's view: grid steps, fitting to the history, panning and zooming.
#include "analysis/erase_count_graph.h"
#include "core/qx_logger.h"
#include "tests/analysis/graph_test_support.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/clock.h"
#include "util/day_number.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using testing::ElementsAre;

// DayStep and HundredsStep take the pixels that one day or one hundred counts covers and return
// how many of them lie between two grid lines. The rows fit the smallest whole number that leaves
// at least 35 pixels between day lines and 20 between count lines: at 3.5 pixels, 10 days make
// exactly 35, while 5 hundreds make only 17.5, so 6 are needed.
TEST(EraseCountGraphSteps, SmallestStepThatKeepsTheLinesApart)
{
    struct StepCase {
        double pixels;
        int days;
        int hundreds;
    };
    // At 1e-9 pixels a day step would have to be 35 thousand million, more than a 32-bit int
    // holds, so the answer is 0, as for zero, negative and NaN scales. A loop that advanced by
    // such a step would not end.
    const StepCase cases[] = {
        {4, 9, 5},       // 400 pixels over 100 days: 36 pixels every 9 days
        {10, 4, 2},      // 300 pixels over 3000 counts: 10 pixels per hundred, a line every 200
        {3.5, 10, 6},    // exactly 35 pixels
        {35, 1, 1},      {100, 1, 1},
        {0.5, 70, 40},   {400.0 / 9125, 799, 457},  // the widest view
        {0, 0, 0},       {-3, 0, 0},       // no step at all
        {1e-9, 0, 0},    {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {0.125, 280, 160},        {1.0 / 1024 / 1024, 36700160, 20971520},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(DayStep(c.pixels), c.days) << c.pixels;
        EXPECT_EQ(HundredsStep(c.pixels), c.hundreds) << c.pixels;
    }
}

// The three lists are parallel: index i in each belongs to the same reading, oldest first, so
// callers pass equal lengths. Fields not set here keep their defaults.
EraseCountGraphInput History(int drive, std::vector<double> days, std::vector<std::uint32_t> averages,
                             std::vector<std::uint32_t> maxima, double now)
{
    EraseCountGraphInput input;
    input.drive = drive;
    input.days = std::move(days);
    input.averages = std::move(averages);
    input.maxima = std::move(maxima);
    input.now = now;
    return input;
}

// Each call uses a new graph, so no earlier drive, point count or view can affect the fit. The
// fitting happens inside Paint, so View is read after it.
GraphView Fitted(const EraseCountGraphInput& input, int clientWidth = 400)
{
    CEraseCountGraph graph;
    const FixedTextMeasure measure;
    graph.Paint(input, GraphRect{0, 0, clientWidth, 362}, measure);
    return graph.View();
}

// In the first row, 10 days at 36 of 360 pixels give a margin of 1. The start 989.5 is rounded
// down to 989 and the end 1001.5 up to 1002, which makes the span 13.
TEST(EraseCountGraphFit, DaysFromTheFirstPointToNowWithAMargin)
{
    struct FitCase {
        double first;
        double now;
        double xOrigin;
        double xSpan;
    };
    // 360 pixels wide: a margin of 36 pixels' worth of days, at least one day.
    const FitCase cases[] = {
        {990.5, 1000.5, 989, 13},    // 10 days: margin 1
        {700.5, 1000.5, 670, 361},   // 300 days: margin 30
        {999.5, 1000.5, 998, 4},     // margin 0.1 becomes 1
        {1000.5, 1000.5, 999, 3},    // one point, read just now
        {0.25, 1.0, -1, 3},          // before the first day of the axis
    };
    // The last row keeps an origin of -1: a fit may begin before day 0, although panning stops
    // there.
    for (const FitCase& c : cases) {
        const GraphView view = Fitted(History(0, {c.first}, {100}, {200}, c.now));
        EXPECT_EQ(view.xOrigin, c.xOrigin) << c.first;
        EXPECT_EQ(view.xSpan, c.xSpan) << c.first;
    }
}

// Both ends are whole hundreds with some room beyond the data: 1234 to 2345 shows 1100 to 2400,
// and a first average of 30 stops at 0. Equal or falling counts still get a span of at least 100.
// In the last row the top is 4294967400, past the 32-bit maximum, so the sum must not wrap.
TEST(EraseCountGraphFit, CountsInWholeHundredsFromTheFirstAverageToTheLastMaximum)
{
    struct FitCase {
        std::uint32_t firstAverage;
        std::uint32_t lastMaximum;
        double yOrigin;
        double ySpan;
    };
    const FitCase cases[] = {
        {1234, 2345, 1100, 1300},
        {30, 2345, 0, 2400},
        {150, 149, 100, 100},
        {0, 0, 0, 100},
        {4294967295u, 4294967295u, 4294967200, 200},
    };
    for (const FitCase& c : cases) {
        // The 1 and the 7 are decoys. A fit that searched for the lowest average or used the first
        // maximum would give different bounds.
        const GraphView view = Fitted(History(0, {10, 20}, {c.firstAverage, 1}, {7, c.lastMaximum}, 30));
        EXPECT_EQ(view.yOrigin, c.yOrigin) << c.firstAverage;
        EXPECT_EQ(view.ySpan, c.ySpan) << c.firstAverage;
    }
}

// At the view set here a day is 4 pixels wide and a pixel is 10 counts high. The expected values
// rest on that scale until a test sets another view.
class GraphWithView : public testing::Test {
protected:
    // 400 x 300 pixels showing days 1000 to 1100 and counts 0 to 3000.
    void SetUp() override
    {
        // Painting comes first because it gives the graph its plot rectangle, which mouse
        // positions are tested against and scaled by. The empty input has no history to fit, so it
        // does not compete with the view set next.
        graph_.Paint(EraseCountGraphInput(), StandardClient(), measure_);
        graph_.SetView(GraphView{1000, 100, 0, 3000});
    }

    // Presses and moves without a release, so the graph is still dragging on return. The next
    // ButtonDown starts again from its own point, which lets a test call this repeatedly.
    GraphView Drag(GraphButton button, GraphPoint from, GraphPoint to)
    {
        graph_.ButtonDown(button, from.x, from.y, false);
        const bool changed = graph_.MouseMove(to.x, to.y, button == GraphButton::Left, button == GraphButton::Right);
        EXPECT_TRUE(changed);
        return graph_.View();
    }

    CEraseCountGraph graph_;
    FixedTextMeasure measure_;
};

TEST_F(GraphWithView, PanFollowsTheMouse)
{
    EXPECT_EQ(graph_.Plot(), (GraphRect{36, 27, 436, 327}));
    GraphView view = Drag(GraphButton::Left, {100, 100}, {200, 130});
    EXPECT_EQ(view.xOrigin, 975) << "100 pixels right: 25 days back";
    EXPECT_EQ(view.xSpan, 100);
    EXPECT_EQ(view.yOrigin, 300) << "30 pixels down: 300 counts up";
    EXPECT_EQ(view.ySpan, 3000);

    // 200 pixels right would move the origin 50 days back from 10 to -40, and 100 pixels up would
    // lower the counts by 1000 from 100. Both are held at 0.
    graph_.SetView(GraphView{10, 100, 100, 3000});
    view = Drag(GraphButton::Left, {100, 200}, {300, 100});
    EXPECT_EQ(view.xOrigin, 0) << "never before day 0";
    EXPECT_EQ(view.yOrigin, 0) << "never below 0";
    // The upper bounds apply to the origin, not to the right or top end of the view: 18240 + 50 is
    // cut to 18250 and 999990 + 1000 to 1000000, with the spans left as they are.
    graph_.SetView(GraphView{18240, 100, 999990, 3000});
    view = Drag(GraphButton::Left, {300, 100}, {100, 200});
    EXPECT_EQ(view.xOrigin, 18250);
    EXPECT_EQ(view.yOrigin, 1000000);
}

// A right drag changes the span by the distance moved at the current scale, then shifts the origin
// by half the change. Going from 100 to 110 days moves the origin from 1000 to 995, so the centre
// stays at 1050.
TEST_F(GraphWithView, ZoomKeepsTheCentre)
{
    GraphView view = Drag(GraphButton::Right, {200, 100}, {160, 100});
    EXPECT_EQ(view.xSpan, 110) << "40 pixels left widen by 10 days";
    EXPECT_EQ(view.xOrigin, 995);
    EXPECT_EQ(view.ySpan, 3000);

    graph_.SetView(GraphView{1000, 100, 1000, 3000});
    view = Drag(GraphButton::Right, {200, 100}, {240, 70});
    EXPECT_EQ(view.xSpan, 90) << "right narrows";
    EXPECT_EQ(view.xOrigin, 1005);
    EXPECT_EQ(view.ySpan, 3300) << "up widens";
    EXPECT_EQ(view.yOrigin, 850);

    // The smallest spans are 0.1 days and 10 counts. 395 pixels right would leave 0.0025 days, so
    // the span stops at 0.1, and the origin is worked out from that limited span: 2.1 - 0.05 =
    // 2.05.
    graph_.SetView(GraphView{2, 0.2, 0, 20});
    view = Drag(GraphButton::Right, {40, 100}, {435, 299});
    EXPECT_DOUBLE_EQ(view.xSpan, 0.1);
    EXPECT_DOUBLE_EQ(view.xOrigin, 2.05);
    EXPECT_EQ(view.ySpan, 10);
    EXPECT_EQ(view.yOrigin, 5);
    // The largest spans are 9125 days and 1000000 counts. Keeping the centre at day 4505 would
    // need an origin of -57.5, so the origin bound wins over the centre.
    graph_.SetView(GraphView{5, 9000, 0, 999000});
    view = Drag(GraphButton::Right, {400, 299}, {40, 28});
    EXPECT_EQ(view.xSpan, 9125);
    EXPECT_EQ(view.xOrigin, 0) << "the centre moves where the origin would leave its bounds";
    EXPECT_EQ(view.ySpan, 1000000);
}

// The plot's left and top edges, x = 36 and y = 27, do not belong to it. A drag can also begin in
// MouseMove, when a held button enters the plot.
TEST_F(GraphWithView, DragsStartAndEndInsideThePlot)
{
    graph_.ButtonDown(GraphButton::Left, 36, 100, false);
    EXPECT_FALSE(graph_.IsDragging()) << "on the plot's left edge";
    graph_.ButtonDown(GraphButton::Left, 100, 27, false);
    EXPECT_FALSE(graph_.IsDragging()) << "on the top edge";
    EXPECT_FALSE(graph_.MouseMove(120, 27, true, false));
    EXPECT_FALSE(graph_.IsDragging());
    EXPECT_FALSE(graph_.MouseMove(120, 100, true, false)) << "entering the plot only starts the drag";
    EXPECT_TRUE(graph_.IsDragging());
    // 4 pixels are one day, measured from the entry point at 120 and not from the earlier press at
    // 100.
    EXPECT_TRUE(graph_.MouseMove(124, 100, true, false));
    EXPECT_EQ(graph_.View().xOrigin, 999);
    EXPECT_FALSE(graph_.MouseMove(30, 100, true, false)) << "left of the plot: the drag stops";
    EXPECT_FALSE(graph_.IsDragging());
    graph_.ButtonDown(GraphButton::Left, 200, 100, false);
    EXPECT_FALSE(graph_.MouseMove(200, 400, true, false)) << "below the plot";
    EXPECT_FALSE(graph_.IsDragging());
    EXPECT_FALSE(graph_.MouseMove(210, 100, false, false)) << "no button held";
    EXPECT_EQ(graph_.View().xOrigin, 999);
}

// The first point and the current time are the same in each input that has history, so each refit
// gives the same origin. Setting a distinct panned view before a paint shows whether that paint
// refitted.
TEST(EraseCountGraphFit, RefitsOnAnotherDriveMorePointsOrAReset)
{
    CEraseCountGraph graph;
    const FixedTextMeasure measure;
    const EraseCountGraphInput one = History(0, {990.5}, {100}, {200}, 1000.5);
    graph.Paint(one, StandardClient(), measure);
    const GraphView fitted = graph.View();
    const GraphView panned{5, 50, 10, 500};
    graph.SetView(panned);
    graph.Paint(one, StandardClient(), measure);
    EXPECT_EQ(graph.View().xOrigin, panned.xOrigin) << "the view stays while nothing changes";

    graph.Paint(History(0, {990.5, 995}, {100, 101}, {200, 202}, 1000.5), StandardClient(), measure);
    EXPECT_EQ(graph.View().xOrigin, fitted.xOrigin) << "a new point";

    graph.SetView(panned);
    graph.Paint(History(1, {990.5, 995}, {100, 101}, {200, 202}, 1000.5), StandardClient(), measure);
    EXPECT_EQ(graph.View().xOrigin, fitted.xOrigin) << "another drive";

    graph.SetView(panned);
    graph.Paint(History(2, {}, {}, {}, 1000.5), StandardClient(), measure);
    EXPECT_EQ(graph.View().xOrigin, panned.xOrigin) << "a drive without history keeps the view";

    // Painting drive 1 again uses up the refit caused by the change of drive. Without it the first
    // paint in the loop would refit for that reason and hide a button that failed to.
    const EraseCountGraphInput two = History(1, {990.5, 995}, {100, 101}, {200, 202}, 1000.5);
    graph.Paint(two, StandardClient(), measure);
    graph.SetView(panned);
    // The middle button resets alone, left and right only while the other one is held. ButtonDown
    // only asks for a repaint, and the new fit appears with the next Paint.
    for (const GraphButton button : {GraphButton::Middle, GraphButton::Left, GraphButton::Right}) {
        const bool other = button != GraphButton::Middle;
        EXPECT_TRUE(graph.ButtonDown(button, 100, 100, other)) << "repaint";
        graph.Paint(two, StandardClient(), measure);
        EXPECT_EQ(graph.View().xOrigin, fitted.xOrigin) << static_cast<int>(button);
        graph.SetView(panned);
    }
    EXPECT_FALSE(graph.ButtonDown(GraphButton::Left, 100, 100, false));
    graph.Paint(two, StandardClient(), measure);
    EXPECT_EQ(graph.View().xOrigin, panned.xOrigin) << "one button alone keeps the view";
}

// Logs five readings of two drives, then gathers the graph input for each drive and for indexes
// outside the list. The first two readings share a time and counts and end up as one point, so
// four days remain.
TEST(EraseCountGraphInput, TheSelectedDrivesHistoryEstimatesAndDrive)
{
    SetClockForTesting(Time("2008-Feb-01 12:00:00"));
    TempFolder folder;
    CQXLogger logger(folder.Wide());
    const char* times[] = {"2008-Jan-01 00:00:00", "2008-Jan-01 00:00:00", "2008-Jan-11 00:00:00",
                           "2008-Jan-21 00:00:00", "2008-Jan-31 00:00:00"};
    const std::uint32_t averages[] = {100, 100, 110, 110, 130};
    const std::uint32_t maxima[] = {150, 150, 160, 170, 180};
    CQXSmart::StatusList statuses;
    for (int i = 0; i < 5; ++i) {
        CIDXStatus barefoot = BarefootRaw(times[i], averages[i]);
        barefoot.SetMaximumEraseCount(maxima[i]);
        barefoot.SetRemainingLife(97);
        // The list order matters below: index 0 is the JMF drive and index 1 the Barefoot one. The
        // JMF status has the same time on each pass, so its history stays at one point.
        statuses = {Jmf("2008-Jan-01 00:00:00", 300), Snapshot(barefoot)};
        logger.UpdateFrom(statuses);
    }
    const EraseCountGraphInput input = GatherGraphInput(logger, statuses, 1, true);
    EXPECT_EQ(input.drive, 1);
    EXPECT_THAT(input.days, ElementsAre(0, 10, 20, 30));
    EXPECT_THAT(input.averages, ElementsAre(100, 110, 110, 130));
    EXPECT_THAT(input.maxima, ElementsAre(150, 160, 170, 180));
    // The first point has no predecessor to differ from. The average repeats 110 on day 20, which
    // leaves two changes, while the maximum changes three times, enough for a line of 150 plus 1
    // per day.
    EXPECT_THAT(input.average.flags, ElementsAre(kPointNotUsed, kPointUsed, kPointUnchanged, kPointUsed));
    EXPECT_THAT(input.maximum.flags, ElementsAre(kPointNotUsed, kPointUsed, kPointUsed, kPointUsed));
    EXPECT_FALSE(input.average.estimation.IsAvailable()) << "two changes";
    EXPECT_EQ(input.maximum.estimation.slope, 1);
    EXPECT_EQ(input.maximum.estimation.intercept, 150);
    EXPECT_TRUE(input.useMax);
    EXPECT_EQ(input.now, 31.5);
    EXPECT_EQ(input.capacity, 64023257088ull);
    EXPECT_TRUE(input.hasRemainingLife);
    EXPECT_EQ(input.remainingLife, 97u);

    const EraseCountGraphInput jmf = GatherGraphInput(logger, statuses, 0, false);
    EXPECT_EQ(jmf.days.size(), 1u);
    EXPECT_FALSE(jmf.hasRemainingLife) << "a JMF drive reports no remaining life";
    EXPECT_EQ(jmf.capacity, 64000000000ull);

    // These are the indexes just outside either end of the two-drive list. Both give drive -1 and
    // empty data.
    for (const int none : {-1, 2}) {
        const EraseCountGraphInput empty = GatherGraphInput(logger, statuses, none, false);
        EXPECT_EQ(empty.drive, -1);
        EXPECT_TRUE(empty.days.empty());
        EXPECT_EQ(empty.capacity, 0u);
    }
    // The clock set above outlives this test, so it is put back to not_a_date_time, or later tests
    // would run at the fixed time.
    SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
}

}  // namespace
