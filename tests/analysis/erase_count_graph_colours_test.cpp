// The erase count graph's series told apart without colour (by their markers' shapes and the
// legend), a family of one series named once, and the system's colours in high-contrast mode;
// the colours a verdict display takes.
#include "analysis/erase_count_graph.h"
#include "analysis/erase_count_graph_markers.h"
#include "analysis/verdict_colours.h"
#include "tests/analysis/graph_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

namespace {

// A history of three points in view, both fitted lines, the present time and a TEC date.
EraseCountGraphInput FullInput(bool lifeUsed)
{
    EraseCountGraphInput input;
    input.drive = 0;
    input.days = {1010, 1030, 1050};
    input.averages = {1500, 2000, 2500};
    input.maxima = {1800, 2400, 3000};
    // The first point is flagged as not used, so the painter meets both flags in each series.
    input.average.flags = {kPointNotUsed, kPointUsed, kPointUsed};
    input.maximum.flags = input.average.flags;
    // At day 1050 this line gives 25 * 1050 - 24000 = 2250 and the maximum's 30 * 1050 - 28500 =
    // 3000, so both run through the counts that Paint puts in view.
    input.average.estimation.slope = 25;
    input.average.estimation.intercept = -24000;
    input.maximum.estimation.slope = 30;
    input.maximum.estimation.intercept = -28500;
    input.now = 1060;
    input.lifeUsed = lifeUsed;
    // The maximum becomes a full copy of the average: values, flags and line. The copy has to come
    // after the average is filled in, or it would miss what is set later.
    if (lifeUsed) {
        input.maxima = input.averages;
        input.maximum = input.average;
    }
    return input;
}

GraphOperations Paint(const EraseCountGraphInput& input, bool highContrast)
{
    // Two paints on one graph: the first one's operations are dropped, then the view is set by
    // hand, so that the returned drawing covers days 1000 to 1100 and counts 1000 to 4000 whatever
    // the data.
    CEraseCountGraph graph;
    graph.SetHighContrast(highContrast);
    const FixedTextMeasure measure;
    graph.Paint(input, StandardClient(), measure);
    graph.SetView(GraphView{1000, 100, 1000, 3000});
    return graph.Paint(input, StandardClient(), measure);
}

// Colours in drawing order with repeats kept, so a count over them counts uses, not distinct
// colours. A rectangle's fill is taken only when it is filled. A kind of operation without a
// branch here would go unchecked by the tests below.
std::vector<GraphColour> ColoursOf(const GraphOperations& ops)
{
    std::vector<GraphColour> colours;
    for (const GraphOperation& op : ops) {
        if (const auto* fill = std::get_if<FillOperation>(&op)) {
            colours.push_back(fill->colour);
        } else if (const auto* rect = std::get_if<RectangleOperation>(&op)) {
            colours.push_back(rect->outline);
            if (rect->filled) {
                colours.push_back(rect->fill);
            }
        } else if (const auto* line = std::get_if<LineOperation>(&op)) {
            colours.push_back(line->colour);
        } else if (const auto* text = std::get_if<TextOperation>(&op)) {
            colours.push_back(text->colour);
        }
    }
    return colours;
}

// Repeats are kept, so that a text drawn twice is counted twice.
std::vector<std::string> TextsOf(const GraphOperations& ops)
{
    std::vector<std::string> texts;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        texts.push_back(text.text);
    }
    return texts;
}

TEST(GraphColours, HighContrastDrawsInSystemColoursOnly)
{
    for (const bool lifeUsed : {false, true}) {
        const GraphOperations ops = Paint(FullInput(lifeUsed), true);
        // The loop below would pass on an almost empty drawing, so the size is asserted first.
        ASSERT_GT(ops.size(), 20u);
        for (const GraphColour& colour : ColoursOf(ops)) {
            EXPECT_TRUE(colour.IsSystem()) << colour << (lifeUsed ? " (life used)" : "");
        }
    }
    // The same input in normal mode shows that IsSystem can be false, without which the loop above
    // would prove nothing.
    const GraphOperations normal = Paint(FullInput(false), false);
    const std::vector<GraphColour> colours = ColoursOf(normal);
    EXPECT_EQ(std::count_if(colours.begin(), colours.end(), [](const GraphColour& c) { return c.IsSystem(); }), 1)
        << "only the background is the system's on a normal screen";
}

// The system colours each part takes: text on the colour it lies on, the two series apart.
TEST(GraphColours, HighContrastRoles)
{
    using S = GraphSystemColour;
    const GraphOperations ops = Paint(FullInput(false), true);
    const auto rects = OfKind<RectangleOperation>(ops);
    // Calling front() on an empty vector is undefined, hence an assertion that ends the test. The
    // checks below rely on drawing order: the plot is the first rectangle.
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.front().fill, SystemColour(S::Window)) << "the plot";
    EXPECT_EQ(OfKind<FillOperation>(ops).front().colour, SystemColour(S::ButtonFace));
    std::set<S> lineColours;
    for (const LineOperation& line : OfKind<LineOperation>(ops)) {
        lineColours.insert(line.colour.system);
    }
    // A superset match: these four must occur among the lines, and further system colours are
    // allowed.
    EXPECT_THAT(lineColours, testing::IsSupersetOf({S::WindowText, S::Highlight, S::GrayText, S::HotLight}));
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        // Legend texts start with a colon and lie on the plot, as "now" does; other texts, such as
        // the dates, lie on the button face and take its text colour.
        const bool inPlot = text.text.front() == ':' || text.text == "now";
        EXPECT_EQ(text.colour.system, text.text == "now" ? S::HotLight : inPlot ? S::WindowText : S::ButtonText)
            << text.text;
    }
}

// Where a marker's centre may lie at the plot's edges (inside the left and top edges, on the
// bottom row), both shapes stay within the plot, each diagonal at 45 degrees.
TEST(GraphMarkerShapes, StrokesStayInsideThePlot)
{
    const GraphRect plot{36, 27, 436, 327};
    const struct {
        GraphPoint at;
        GraphMarkerShape shape;
        // A stroke's end is excluded: an arm of 3 about 100 runs from 97 to 104 and covers 97 to
        // 103. Clipping moves both coordinates together to keep the slope. About (37, 28) the
        // rising stroke would start at (34, 31); the left edge at 36 moves it by 2 to (36, 29),
        // and it ends at (39, 26), so its last pixel is (38, 27), on the top row.
        MarkerStroke first, second;
    } cases[] = {
        {{100, 100}, GraphMarkerShape::Plus, {{97, 100}, {104, 100}}, {{100, 97}, {100, 104}}},
        {{100, 100}, GraphMarkerShape::Cross, {{97, 97}, {104, 104}}, {{97, 103}, {104, 96}}},
        {{37, 28}, GraphMarkerShape::Cross, {{36, 27}, {41, 32}}, {{36, 29}, {39, 26}}},
        {{435, 327}, GraphMarkerShape::Cross, {{432, 324}, {436, 328}}, {{435, 327}, {436, 326}}},
    };
    for (const auto& c : cases) {
        const auto [first, second] = MarkerStrokes(c.at, 3, c.shape, plot);
        EXPECT_EQ(first.from, c.first.from) << c.at;
        EXPECT_EQ(first.to, c.first.to) << c.at;
        EXPECT_EQ(second.from, c.second.from) << c.at;
        EXPECT_EQ(second.to, c.second.to) << c.at;
    }
    EXPECT_EQ(MarkerShapeOf(GraphSeriesId::Average), GraphMarkerShape::Plus);
    EXPECT_EQ(MarkerShapeOf(GraphSeriesId::Maximum), GraphMarkerShape::Cross);
}

// Its one series is named once, in a legend of one row, and drawn once: the average's plus and
// line, never the maximum's cross on top of it.
TEST(GraphColours, AFamilyOfOneSeriesDrawsAndNamesItOnce)
{
    const GraphOperations ops = Paint(FullInput(true), false);
    const std::vector<std::string> texts = TextsOf(ops);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), ":Life Used [%]"), 1);
    EXPECT_THAT(texts, testing::Not(testing::Contains(":Maximum Erase Count")));
    const auto legend = OfKind<RectangleOperation>(ops);
    // The box starts 5 pixels inside the plot's corner at (36, 27) and is 16 high.
    EXPECT_THAT(legend, testing::Contains(testing::Field(&RectangleOperation::rect, GraphRect{41, 32, 165, 48})))
        << "one row high";
    for (const LineOperation& line : OfKind<LineOperation>(ops)) {
        EXPECT_NE(line.colour, Rgb(255, 0, 0)) << "a maximum marker";
        EXPECT_NE(line.colour, Rgb(255, 150, 150)) << "a maximum marker";
        EXPECT_NE(line.colour, Rgb(255, 128, 128)) << "the maximum's line";
        // A plus has only level and upright strokes, so one difference is zero: (97, 100) to (104,
        // 100) passes. A cross's stroke from (97, 97) to (104, 104) differs in both and would fail
        // in either green.
        EXPECT_NE(line.from.x - line.to.x != 0 && line.from.y - line.to.y != 0 &&
                      (line.colour == Rgb(0, 255, 0) || line.colour == Rgb(150, 255, 150)),
                  true)
            << "a diagonal stroke in the series' colour";
    }
    // The counterpart with two series: both names appear, so the missing maximum above comes from
    // lifeUsed.
    const GraphOperations two = Paint(FullInput(false), false);
    const std::vector<std::string> both = TextsOf(two);
    EXPECT_THAT(both, testing::IsSupersetOf({":Maximum Erase Count", ":Average Erase Count"}));
}

TEST(GraphSummary, TheTecTextInOneLine)
{
    EraseCountGraphInput input;
    input.capacity = 64000000000ull;
    input.hasRemainingLife = true;
    input.remainingLife = 97;
    // Half an erase a day over 64000000000 bytes is 32000000000 bytes, shown as 32.0GB/day.
    input.average.estimation.slope = 0.5;
    input.average.estimation.tecDate = boost::posix_time::ptime(boost::gregorian::date(2031, 5, 2));
    EXPECT_EQ(GraphSummaryText(input), "TEC: 2031/05/02 (32.0GB/day, 97%)");
    // A default input has no date, a zero rate and no remaining life, so the percentage is left
    // out.
    EXPECT_EQ(GraphSummaryText(EraseCountGraphInput()), "TEC: unavailable (0.0GB/day)");
}

// Normal colours differ in brightness, not only in hue; high contrast takes system colours, each
// level its own.
TEST(VerdictColours, ApartByBrightnessOrBySystemColour)
{
    // The weights add up to 1000, so the scale runs from 0 to 255000, and the 15000 asked for
    // below is 15 steps of a grey's 255.
    const auto brightness = [](const GraphColour& c) { return 299 * c.red + 587 * c.green + 114 * c.blue; };
    const HealthLevel levels[] = {HealthLevel::Good, HealthLevel::Caution, HealthLevel::Bad, HealthLevel::Unknown};
    // Holds pairs of text and background. Two levels may share one of the two colours, but a
    // shared pair would leave fewer than four entries.
    std::set<std::tuple<int, int>> highContrast;
    for (const HealthLevel level : levels) {
        const VerdictColours normal = VerdictColoursFor(level, false);
        EXPECT_FALSE(normal.text.IsSystem());
        for (const HealthLevel other : levels) {
            if (other != level) {
                EXPECT_GE(std::abs(brightness(normal.text) - brightness(VerdictColoursFor(other, false).text)), 15000)
                    << int(level) << " and " << int(other);
            }
        }
        const VerdictColours contrast = VerdictColoursFor(level, true);
        EXPECT_TRUE(contrast.text.IsSystem());
        EXPECT_TRUE(contrast.background.IsSystem());
        EXPECT_NE(contrast.text, contrast.background);
        highContrast.insert({int(contrast.text.system), int(contrast.background.system)});
    }
    EXPECT_EQ(highContrast.size(), 4u);
}

}  // namespace
