// What the erase count graph draws: background, grid with labels, the present time, the fitted
// lines, the points, the legend and the TEC text, as operations in pixels.
#include "analysis/erase_count_graph.h"
#include "tests/analysis/graph_test_support.h"
#include "util/day_number.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The operations carry no name for the part of the picture they belong to, so the tests tell parts
// apart by colour. Each constant has to match the colour that part is painted in, or the filters
// below find nothing.
constexpr GraphColour kGrid = Rgb(64, 64, 64);
constexpr GraphColour kPresent = Rgb(103, 186, 195);
constexpr GraphColour kWhite = Rgb(255, 255, 255);
constexpr GraphColour kBlack = Rgb(0, 0, 0);
// The outline of both the legend's box and the TEC text's frame; the legend comes first, which
// PointLines relies on.
constexpr GraphColour kGrey = Rgb(128, 128, 128);

// Strong and pale green for the average, strong and pale red for the maximum. The fitted lines'
// colours, (128, 255, 128) and (255, 128, 128), are near the pale ones but not among them, so
// those lines are not taken for markers.
bool IsPointColour(const GraphColour& c)
{
    return c == Rgb(0, 255, 0) || c == Rgb(150, 255, 150) || c == Rgb(255, 0, 0) || c == Rgb(255, 150, 150);
}

// Each TEST_F gets a new fixture, so a test starts with a graph that has no view yet. Within one
// test the graph is kept, and a loop over cases paints them all with the same object.
class GraphPaint : public testing::Test {
protected:
    // Paints input over the given view: the first paint makes the graph know the drive and its
    // points, so the second keeps the view.
    GraphOperations PaintWith(const GraphView& view, const EraseCountGraphInput& input,
                              const GraphRect& client = StandardClient())
    {
        // The operations of this paint are dropped; it is made only for what it leaves in the
        // graph.
        graph_.Paint(input, client, measure_);
        graph_.SetView(view);
        return graph_.Paint(input, client, measure_);
    }

    // Selects by colour alone, whatever the style, and keeps the drawing order. The legend's
    // markers share the strong red and green of the points, so tests of the points use PointLines
    // instead.
    static std::vector<LineOperation> LinesOf(const GraphOperations& ops, GraphColour colour)
    {
        std::vector<LineOperation> lines;
        for (const LineOperation& line : OfKind<LineOperation>(ops)) {
            if (line.colour == colour) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The point markers: the lines in the points' colours drawn before the legend.
    static std::vector<LineOperation> PointLines(const GraphOperations& ops)
    {
        std::vector<LineOperation> lines;
        for (const GraphOperation& op : ops) {
            // The plot's rectangle is outlined in white and the present time's label in kPresent,
            // so neither ends the loop. Without the stop, the legend's own two markers would be
            // counted as points.
            if (const auto* rect = std::get_if<RectangleOperation>(&op); rect && rect->outline == kGrey) {
                break;
            }
            if (const auto* line = std::get_if<LineOperation>(&op); line && IsPointColour(line->colour)) {
                lines.push_back(*line);
            }
        }
        return lines;
    }

    // Carries the view from one paint to the next, which makes the order of calls in PaintWith
    // matter.
    CEraseCountGraph graph_;
    // Gives texts fixed sizes, so the expected pixels can be worked out by hand: 7 pixels a
    // character for labels, 12 for the TEC date and 10 for the rate, whatever fonts the machine
    // has.
    FixedTextMeasure measure_;
};

TEST_F(GraphPaint, BackgroundThenWhitePlot)
{
    const GraphOperations ops = PaintWith({1000, 100, 0, 3000}, EraseCountGraphInput());
    // An assertion that ends the test, because the two elements are indexed below.
    ASSERT_GE(ops.size(), 2u);
    const auto* fill = std::get_if<FillOperation>(&ops[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, StandardClient());
    EXPECT_EQ(fill->colour, SystemColour(GraphSystemColour::ButtonFace));
    const auto* plot = std::get_if<RectangleOperation>(&ops[1]);
    ASSERT_NE(plot, nullptr);
    // The plot of the standard client is 400 x 300 pixels with its top left corner at (36, 27);
    // the expected pixels in the tests below start from these edges. Outline and filling are both
    // white, so the plot shows no frame.
    EXPECT_EQ(*plot, (RectangleOperation{{36, 27, 436, 327}, kWhite, true, kWhite}));
    // Operations are drawn in order, so a further fill of the control would cover what came before
    // it.
    EXPECT_EQ(OfKind<FillOperation>(ops).size(), 1u);
}

// 400 x 300 pixels over 100 days and 3000 counts: a line every 9 days (36 pixels) and every 200
// counts (20 pixels).
TEST_F(GraphPaint, GridLinesWithValueAndDateLabels)
{
    const GraphOperations ops = PaintWith({1000, 100, 0, 3000}, EraseCountGraphInput());
    std::vector<LineOperation> rows;
    std::vector<LineOperation> columns;
    for (const LineOperation& line : LinesOf(ops, kGrid)) {
        EXPECT_EQ(line.style, GraphPenStyle::Dotted);
        (line.from.y == line.to.y ? rows : columns).push_back(line);
    }
    // Counts 0 to 3000 in steps of 200, both ends included: 3000 / 200 + 1 = 16.
    ASSERT_EQ(rows.size(), 16u);
    // The lines stand on multiples of 9 days: the first from day 1000 on is 1008 = 112 * 9, the
    // last before day 1100 is 1098, which makes 11.
    ASSERT_EQ(columns.size(), 11u);
    std::vector<TextOperation> values;
    std::vector<TextOperation> dates;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        // Dates are known by their font and values by their alignment; the legend and TEC texts
        // match neither test and are passed over.
        if (text.font == GraphFont::Date) {
            dates.push_back(text);
        } else if (text.align == GraphTextAlign::RightBaseline) {
            values.push_back(text);
        }
    }
    ASSERT_EQ(values.size(), 16u);
    ASSERT_EQ(dates.size(), 11u);
    for (int i = 0; i < 16; ++i) {
        // Rows run upwards from the bottom edge: count 0 at 327, count 3000 at 327 - 300 = 27, the
        // top edge.
        const int row = 327 - 20 * i;
        EXPECT_EQ(rows[i], (LineOperation{{36, row}, {436, row}, kGrid, GraphPenStyle::Dotted}));
        // The label ends at the plot's left edge, and its baseline lies 6 pixels below the line so
        // that the digits stand about level with it.
        EXPECT_EQ(values[i], (TextOperation{{36, row + 6}, std::to_string(200 * i), GraphFont::Label,
                                            GraphTextAlign::RightBaseline, kBlack}));
    }
    for (int i = 0; i < 11; ++i) {
        // Day 1008 is 8 days right of the origin at 4 pixels a day: 36 + 32 = 68.
        const int column = 68 + 36 * i;
        EXPECT_EQ(columns[i], (LineOperation{{column, 27}, {column, 327}, kGrid, GraphPenStyle::Dotted}));
        EXPECT_EQ(dates[i].at, (GraphPoint{column - 4, 327}));
        EXPECT_EQ(dates[i].align, GraphTextAlign::RightTop);
    }
    // Day 0 is 2008-01-01. 2008 and 2009 have 366 + 365 = 731 days, so day 1008 is the 277th day
    // after 2010-01-01.
    EXPECT_EQ(dates[0].text, "2010-10-05") << "day 1008";
    EXPECT_EQ(dates[1].text, "2010-10-14");
    EXPECT_EQ(dates[10].text, "2011-01-03") << "day 1098";
}

TEST_F(GraphPaint, GridFromAnOriginBetweenSteps)
{
    // 300 pixels per 1300 counts from 1100: a line every 100 counts would be 23 pixels apart.
    const GraphOperations ops = PaintWith({0.5, 10, 1150, 1300}, EraseCountGraphInput());
    std::vector<std::string> values;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        if (text.align == GraphTextAlign::RightBaseline) {
            values.push_back(text.text);
        }
    }
    // The origin 1150 is no multiple of 100, so the first line is the next one above it; the view
    // ends at 2450, so the last is 2400.
    EXPECT_EQ(values.front(), "1200");
    EXPECT_EQ(values.back(), "2400");
    // From 1200 to 2400 in steps of 100: 12 steps and 13 labels.
    EXPECT_EQ(values.size(), 13u);
    // The value lines are drawn before the date lines and from the lowest up, so the first grid
    // line is the one at 1200.
    const std::vector<LineOperation> grid = LinesOf(ops, kGrid);
    // 1200 lies 50 counts above the origin: 300 - 50 / 1300 * 300 = 288.46 pixels down.
    EXPECT_EQ(grid.front().from, (GraphPoint{36, 27 + 288}));
    std::vector<std::string> dates;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        if (text.font == GraphFont::Date) {
            dates.push_back(text.text);
        }
    }
    // 40 pixels a day: every day from day 1 (2008-01-02) at 20 pixels, whose slanted label would
    // reach 4 pixels beyond the control's left edge and is left out.
    EXPECT_EQ(dates.front(), "2008-01-03");
    // Days 2 to 10; the view ends at day 10.5.
    EXPECT_EQ(dates.size(), 9u);
}

// An input with nothing but a present time: no points and no estimates, so the lines in kPresent
// can be checked alone.
EraseCountGraphInput Now(double now)
{
    EraseCountGraphInput input;
    input.now = now;
    return input;
}

TEST_F(GraphPaint, PresentTimeWithItsLabel)
{
    // Day 1050 is the middle of the view: 36 + 50 * 4 = column 236. The arrow then climbs 10
    // pixels to the right, from the foot of the line to the label.
    const GraphOperations ops = PaintWith({1000, 100, 0, 3000}, Now(1050));
    EXPECT_THAT(LinesOf(ops, kPresent),
                ElementsAre(LineOperation{{236, 27}, {236, 327}, kPresent, GraphPenStyle::Dotted},
                            LineOperation{{236, 327}, {246, 317}, kPresent, GraphPenStyle::Solid}));
    // The box reaches 2 pixels beyond the text on both sides: from 246 - 2 = 244 to 246 + 21 + 2 =
    // 269.
    const auto rectangles = OfKind<RectangleOperation>(ops);
    // "now" measures 21 x 14.
    EXPECT_THAT(rectangles, testing::Contains(RectangleOperation{{244, 312, 269, 326}, kPresent, true, kWhite}));
    const auto texts = OfKind<TextOperation>(ops);
    EXPECT_THAT(texts, testing::Contains(TextOperation{
                           {246, 312}, "now", GraphFont::Label, GraphTextAlign::LeftTop, Rgb(0, 129, 184)}));
}

// The label's box stays inside the plot: right of the line while it fits there, then left of
// it, the arrow pointing to the box.
TEST_F(GraphPaint, PresentTimeNearTheRightEdgeOrOutside)
{
    // One present time with the lines it should draw, 2 for the upright line and its arrow, and
    // the left end of the label's text.
    struct NowCase {
        double now;
        std::size_t lines;
        int labelX;  // 0: no label
    };
    // Right of the line the text starts 10 pixels on and the box ends 33 pixels on; left of it the
    // text starts 10 + 21 = 31 pixels before. Column 403 gives 403 + 33 = 436, which just fits,
    // while column 404 would give 437 and so takes 404 - 31 = 373. Day 999.8 is less than a pixel
    // outside and must not be rounded onto the edge. Days of 1e300 have no column an int could
    // hold, and NaN compares false with either edge.
    const NowCase cases[] = {
        {1000, 2, 46},      // on the left edge
        {1093, 2, 377},     // column 408: the box would end at 441, beyond the edge at 436
        {1091.75, 2, 413},  // column 403: the box ends on the edge
        {1092, 2, 373},     // column 404: one pixel more
        {1099.8, 2, 404},
        {1100, 0, 0},       // on the right edge: outside
        {999.8, 0, 0},  {1e300, 0, 0},
        {-1e300, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const NowCase& c : cases) {
        const GraphOperations ops = PaintWith({1000, 100, 0, 3000}, Now(c.now));
        const std::vector<LineOperation> lines = LinesOf(ops, kPresent);
        EXPECT_EQ(lines.size(), c.lines) << c.now;
        // Stays 0 when no "now" is drawn, which is the value the table uses for no label.
        int labelX = 0;
        for (const TextOperation& text : OfKind<TextOperation>(ops)) {
            labelX = text.text == "now" ? text.at.x : labelX;
        }
        EXPECT_EQ(labelX, c.labelX) << c.now;
        // Outside the plot there are no lines, so the indexing below must be skipped.
        if (labelX != 0) {
            EXPECT_THAT(OfKind<RectangleOperation>(ops),
                        testing::Contains(RectangleOperation{{labelX - 2, 312, labelX + 23, 326}, kPresent, true, kWhite}))
                << c.now;
            EXPECT_LE(labelX + 23, 436) << c.now;
            // The upright line comes first and the arrow second. The arrow ends at the side of the
            // text facing the line: for column 408 the text starts at 377 and the arrow ends at
            // 377 + 21 = 398.
            const int column = lines[0].from.x;
            EXPECT_EQ(lines[1].to, (GraphPoint{labelX > column ? labelX : labelX + 21, 317})) << c.now;
        }
    }
}

TEST_F(GraphPaint, NoRoomForThePresentLabelOnEitherSide)
{
    // A control 90 pixels wide leaves 50 for the plot, and day 5 of 10 puts the line in its
    // middle. The 25 pixels on either side are fewer than the 33 a label takes, so the line stays
    // but the arrow and label are dropped.
    const GraphOperations ops = PaintWith({0, 10, 0, 1000}, Now(5), GraphRect{0, 0, 90, 362});
    EXPECT_EQ(LinesOf(ops, kPresent).size(), 1u) << "a plot of 50 pixels has no room for 2 x 33";
}

// A fitted line as count = intercept + slope * day, and the segment expected of it; the two points
// mean something only when drawn is true.
struct LineCase {
    double slope;
    double intercept;
    bool drawn;
    GraphPoint from;
    GraphPoint to;
};

// 400 x 300 pixels over days 0 to 100 and counts 0 to 1000; the last column is day 99.75.
TEST_F(GraphPaint, EstimateLinesAcrossThePlotCutAtItsEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A count takes 0.3 pixels and a day 4. For slope 5 from 100, day 0 gives 327 - 30 = 297 and
    // day 99.75 gives 598.75 counts, 179.6 pixels up, so row 147. The line of slope -20 from 1500
    // passes 1000 at day 25 and 0 at day 75, columns 136 and 336. A slope of exactly 0 draws
    // nothing even at 500, inside the plot, while 1e-300 draws a level line, although it would
    // reach the top only after 5e302 days.
    const LineCase cases[] = {
        {5, 100, true, {36, 297}, {435, 147}},
        {20, 0, true, {36, 327}, {236, 27}},      // leaves through the top at day 50
        {20, -200, true, {76, 327}, {276, 27}},   // enters from the bottom at day 10
        {-20, 1500, true, {136, 27}, {336, 327}}, // a falling line, cut the other way round
        {0, 500, false, {}, {}},
        {-1, -1, false, {}, {}},
        {1, 2000, false, {}, {}},                 // above the plot
        {1, -500, false, {}, {}},                 // below it
        {nan, 0, false, {}, {}},
        {1, std::numeric_limits<double>::infinity(), false, {}, {}},
        {1e-300, 500, true, {36, 177}, {435, 177}},
    };
    for (const LineCase& c : cases) {
        // A new input for each case, so the maximum keeps its default estimate and nothing is left
        // from the case before.
        EraseCountGraphInput input;
        input.average.estimation.slope = c.slope;
        input.average.estimation.intercept = c.intercept;
        const std::vector<LineOperation> lines = LinesOf(PaintWith({0, 100, 0, 1000}, input), Rgb(128, 255, 128));
        if (c.drawn) {
            EXPECT_THAT(lines, ElementsAre(LineOperation{c.from, c.to, Rgb(128, 255, 128), GraphPenStyle::Solid}))
                << c.slope << " " << c.intercept;
        } else {
            EXPECT_THAT(lines, IsEmpty()) << c.slope << " " << c.intercept;
        }
    }
}

// Later operations cover earlier ones, so the average's line lies on top where the two cross.
TEST_F(GraphPaint, MaximumLineFirstThenAverage)
{
    EraseCountGraphInput input;
    input.average.estimation.slope = 5;
    input.average.estimation.intercept = 100;
    input.maximum.estimation.slope = 5;
    input.maximum.estimation.intercept = 200;
    std::vector<GraphColour> order;
    for (const LineOperation& line : OfKind<LineOperation>(PaintWith({0, 100, 0, 1000}, input))) {
        if (line.colour == Rgb(128, 255, 128) || line.colour == Rgb(255, 128, 128)) {
            order.push_back(line.colour);
        }
    }
    EXPECT_THAT(order, ElementsAre(Rgb(255, 128, 128), Rgb(128, 255, 128)));
}

// The likely range: the lines at the slope 5 plus and minus its error 1 through the mean
// (50, 350), dotted in the colour of the series the TEC text follows, before the fitted lines.
TEST_F(GraphPaint, RangeLinesFaintlyAroundTheFittedLine)
{
    EraseCountGraphInput input;
    // Both series get the same numbers, so only useMax can decide which of them shows its range.
    for (GraphSeries* series : {&input.average, &input.maximum}) {
        EstimationResult& estimation = series->estimation;
        estimation.slope = 5;
        estimation.intercept = 100;
        estimation.working.slope = 5;
        estimation.working.slopeError = 1;
        // The fitted line passes through this point too, 100 + 5 * 50 = 350, so the three lines
        // meet there.
        estimation.working.meanDay = 50;
        estimation.working.meanCount = 350;
        estimation.working.gap = RangeGap::None;
    }
    const GraphOperations ops = PaintWith({0, 100, 0, 1000}, input);
    // At slope 6 the line starts at 350 - 300 = 50 counts, row 312, and at day 99.75 reaches
    // 648.5, row 132. At slope 4 it starts at 150, row 282, and reaches 549, row 162.
    const std::vector<LineOperation> expected = {
        {{36, 312}, {435, 132}, Rgb(128, 255, 128), GraphPenStyle::Dotted},  // 6 a day from 50
        {{36, 282}, {435, 162}, Rgb(128, 255, 128), GraphPenStyle::Dotted},  // 4 a day from 150
        {{36, 297}, {435, 147}, Rgb(128, 255, 128), GraphPenStyle::Solid},
    };
    EXPECT_THAT(LinesOf(ops, Rgb(128, 255, 128)), ElementsAreArray(expected));
    EXPECT_THAT(LinesOf(ops, Rgb(255, 128, 128)), testing::SizeIs(1)) << "the maximum's fitted line alone";

    // The range moves to the maximum: its two dotted lines and the solid one make 3.
    input.useMax = true;
    EXPECT_THAT(LinesOf(PaintWith({0, 100, 0, 1000}, input), Rgb(255, 128, 128)), testing::SizeIs(3));
    // With any of these gaps there is no range to show, and the fitted line is left alone even
    // though the slope error is still set.
    for (const RangeGap gap : {RangeGap::TooFewPoints, RangeGap::NoChangeYet, RangeGap::Reached}) {
        input.maximum.estimation.working.gap = gap;
        EXPECT_THAT(LinesOf(PaintWith({0, 100, 0, 1000}, input), Rgb(255, 128, 128)), testing::SizeIs(1))
            << static_cast<int>(gap);
    }
}

// A used point 7 pixels in the strong colour, another 5 pixels in the pale one, an unchanged
// point none; the average's marker (a plus) before the maximum's (a diagonal cross).
TEST_F(GraphPaint, PointMarkersByFlag)
{
    EraseCountGraphInput input;
    input.drive = 0;
    input.now = 50;
    // The days are deliberately not in rising order. Day 50 is column 236, day 0 the left edge and
    // day 0.25 one pixel right of it.
    input.days = {50, 50, 50, 0, 0.25, 50, 50};
    input.averages = {500, 500, 500, 500, 0, 1000, 0};
    input.maxima = {600, 600, 600, 600, 0, 600, 0};
    input.average.flags = {kPointUsed, kPointNotUsed, kPointUnchanged, kPointUsed, kPointUsed, kPointUsed, kPointUsed};
    // A flag that is none of the known ones, here 7, draws no marker. The list is one shorter than
    // the points, so point 6 has no maximum flag and must be painted without reading past the end.
    input.maximum.flags = {kPointUsed, kPointUnchanged, 7, kPointUnchanged, kPointUnchanged, kPointUnchanged};
    // A line's end pixel is not part of it: a used marker runs from 236 - 3 to 236 + 4, which is 7
    // pixels, a pale one from 234 to 239, which is 5. Points on the left or top edge draw nothing,
    // those on the bottom edge do. Arms are cut at the plot: for point 4 at column 37 the arm from
    // 34 starts at 36, and its downward arm stops at 327.
    const std::vector<LineOperation> lines = PointLines(PaintWith({0, 100, 0, 1000}, input));
    const GraphColour green = Rgb(0, 255, 0);
    const GraphColour pale = Rgb(150, 255, 150);
    const GraphColour red = Rgb(255, 0, 0);
    EXPECT_THAT(lines, ElementsAreArray({
                           // point 0 at (236, 177) and its maximum at (236, 147)
                           LineOperation{{233, 177}, {240, 177}, green}, LineOperation{{236, 174}, {236, 181}, green},
                           LineOperation{{233, 144}, {240, 151}, red}, LineOperation{{233, 150}, {240, 143}, red},
                           // point 1: not used
                           LineOperation{{234, 177}, {239, 177}, pale}, LineOperation{{236, 175}, {236, 180}, pale},
                           // point 3 lies on the left edge, point 4 just inside at the bottom
                           LineOperation{{36, 327}, {41, 327}, green}, LineOperation{{37, 324}, {37, 327}, green},
                           // point 5 lies on the top edge; point 6 on the bottom edge, with no flag
                           // for its maximum
                           LineOperation{{233, 327}, {240, 327}, green}, LineOperation{{236, 324}, {236, 327}, green},
                       }));
}

TEST_F(GraphPaint, LegendInTheTopLeftCorner)
{
    // The input has no points, so the lines in strong red and green found below can only be the
    // legend's.
    const GraphOperations ops = PaintWith({0, 100, 0, 1000}, EraseCountGraphInput());
    EXPECT_THAT(OfKind<RectangleOperation>(ops),
                testing::Contains(RectangleOperation{{41, 32, 192, 60}, kGrey, true, kWhite}))
        << "the 140 pixels of its longer text and a pixel for the frame";
    EXPECT_THAT(LinesOf(ops, Rgb(255, 0, 0)),
                ElementsAre(LineOperation{{45, 36}, {50, 41}, Rgb(255, 0, 0)},
                            LineOperation{{45, 40}, {50, 35}, Rgb(255, 0, 0)}))
        << "the maximum's diagonal cross";
    EXPECT_THAT(LinesOf(ops, Rgb(0, 255, 0)),
                ElementsAre(LineOperation{{45, 50}, {50, 50}, Rgb(0, 255, 0)},
                            LineOperation{{47, 48}, {47, 53}, Rgb(0, 255, 0)}));
    // The texts start at 51, so the longer one ends at 51 + 140 = 191 and the box at 192. The
    // average's row is 12 pixels below the maximum's.
    const auto texts = OfKind<TextOperation>(ops);
    EXPECT_THAT(texts, testing::Contains(TextOperation{{51, 32}, ":Maximum Erase Count", GraphFont::Label,
                                                       GraphTextAlign::LeftTop, kBlack}));
    EXPECT_THAT(texts, testing::Contains(TextOperation{{51, 44}, ":Average Erase Count", GraphFont::Label,
                                                       GraphTextAlign::LeftTop, kBlack}));
}

// An estimate with a TEC date at midnight. The intercept is the same for all, as the tests using
// it look only at the texts and their frame.
EstimationResult Estimation(double slope, int year, int month, int day)
{
    EstimationResult result;
    result.slope = slope;
    result.intercept = 1;
    result.tecDate = boost::posix_time::ptime(boost::gregorian::date(year, month, day));
    return result;
}

// Which series the text follows, whether the remaining life is known, and the two parts expected:
// the date and the rate, drawn separately because their fonts differ.
struct TecCase {
    bool useMax;
    bool barefoot;
    const char* first;
    const char* second;
};

TEST_F(GraphPaint, TecTextCentredAboveThePlotAndFramed)
{
    const TecCase cases[] = {
        {true, true, "TEC: 2012/03/04", " (3.5GB/day, 97%)"},
        {false, true, "TEC: 2015/06/30", " (1.0GB/day, 97%)"},
        {true, false, "TEC: 2012/03/04", " (3.5GB/day)"},
        {false, false, "TEC: 2015/06/30", " (1.0GB/day)"},
    };
    for (const TecCase& c : cases) {
        EraseCountGraphInput input;
        input.useMax = c.useMax;
        // Rate is slope times capacity in units of 10^9 bytes: 0.0546875 * 64 = 3.5 and 1 / 64 *
        // 64 = 1.0. Both slopes are exact in binary, so rounding does not blur the expected
        // digits.
        input.capacity = 64000000000ull;
        input.maximum.estimation = Estimation(0.0546875, 2012, 3, 4);
        input.average.estimation = Estimation(1.0 / 64, 2015, 6, 30);
        input.hasRemainingLife = c.barefoot;
        // Set in every case, so the cases without the flag show that the flag, not the value,
        // brings the percentage into the text.
        input.remainingLife = 97;
        const GraphOperations ops = PaintWith({0, 100, 0, 1000}, input);
        const std::vector<TextOperation> texts = OfKind<TextOperation>(ops);
        ASSERT_GE(texts.size(), 2u);
        // The TEC texts are the last two drawn, the date before the rate.
        const TextOperation& first = texts[texts.size() - 2];
        const TextOperation& second = texts.back();
        const int w1 = 12 * static_cast<int>(std::string(c.first).size());
        const int w2 = 10 * static_cast<int>(std::string(c.second).size());
        // Centred over the control's 440 pixels, not over the plot. In the first case 15
        // characters make 180 and 17 make 170, so the text starts at (440 - 350) / 2 = 45 and the
        // frame runs from 35 to 405.
        const int s = (440 - w1 - w2) / 2;
        EXPECT_EQ(first, (TextOperation{{s, 0}, c.first, GraphFont::TEC, GraphTextAlign::LeftTop, kBlack}));
        EXPECT_EQ(second, (TextOperation{{s + w1, 2}, c.second, GraphFont::Rate, GraphTextAlign::LeftTop, kBlack}))
            << "bottom-aligned with the date, 2 pixels higher";
        // Drawn after the texts, the frame has to be unfilled or it would cover them.
        const auto* frame = std::get_if<RectangleOperation>(&ops.back());
        ASSERT_NE(frame, nullptr) << "the frame comes last";
        EXPECT_EQ(*frame, (RectangleOperation{{s - 10, 0, s + w1 + w2 + 10, 24}, kGrey, false, {}}));
    }
}

TEST_F(GraphPaint, TecTextWithoutEstimate)
{
    struct RateCase {
        double slope;
        std::uint64_t capacity;
        const char* second;
    };
    // The rate is given even without a date. -0.001 of 32 GB is -0.03, which rounds to zero and
    // must lose its sign; -0.1 of it keeps the sign as -3.2. A product that is not finite is shown
    // as 0.0.
    const RateCase cases[] = {
        {0, 32017047552ull, " (0.0GB/day)"},
        {-0.001, 32017047552ull, " (0.0GB/day)"},  // no negative zero
        {-0.1, 32000000000ull, " (-3.2GB/day)"},
        {1000, 0, " (0.0GB/day)"},
        {std::numeric_limits<double>::infinity(), 1, " (0.0GB/day)"},
    };
    for (const RateCase& c : cases) {
        EraseCountGraphInput input;
        input.capacity = c.capacity;
        // Only the average is set, since the text follows it unless useMax is on.
        input.average.estimation.slope = c.slope;
        const std::vector<TextOperation> texts = OfKind<TextOperation>(PaintWith({0, 100, 0, 1000}, input));
        ASSERT_GE(texts.size(), 2u);
        // The estimate's date is left at its default, which is no date.
        EXPECT_EQ(texts[texts.size() - 2].text, "TEC: unavailable");
        EXPECT_EQ(texts.back().text, c.second);
    }
}

TEST_F(GraphPaint, BeforeAnyFitOnlyThePlotLegendAndTec)
{
    EraseCountGraphInput input = Now(1050);
    input.drive = 0;  // a drive without history
    input.average.estimation.slope = 5;
    // A single paint without SetView, unlike PaintWith, so the graph still has no view. The
    // present time and the slope are set to show that neither is drawn until there is one.
    const GraphOperations ops = graph_.Paint(input, StandardClient(), measure_);
    for (const LineOperation& line : OfKind<LineOperation>(ops)) {
        EXPECT_EQ(line.style, GraphPenStyle::Solid) << "no grid, no present time: " << line;
        EXPECT_NE(line.colour, Rgb(128, 255, 128)) << "no estimate line";
    }
    EXPECT_EQ(OfKind<LineOperation>(ops).size(), 4u) << "the legend's two markers";
    EXPECT_EQ(OfKind<TextOperation>(ops).size(), 4u) << "the two legend texts and the two TEC texts";
}

TEST_F(GraphPaint, AControlTooSmallForAPlot)
{
    // This drive has points, so only the missing room for a plot can keep the graph from fitting
    // its view.
    EraseCountGraphInput input = Now(10);
    input.drive = 0;
    input.days = {1, 2};
    input.averages = {5, 6};
    input.maxima = {7, 8};
    // The margins take 40 pixels of the width, so none of the three leaves a column for the plot;
    // the last is tall enough and still too narrow.
    for (const GraphRect client : {GraphRect{0, 0, 0, 0}, GraphRect{0, 0, 40, 62}, GraphRect{0, 0, 20, 500}}) {
        const GraphOperations ops = graph_.Paint(input, client, measure_);
        // A span of 0 means that no view has been set yet; dividing by it would give no usable
        // scale, so no grid is drawn either.
        EXPECT_EQ(graph_.View().xSpan, 0) << "nothing to fit to";
        EXPECT_TRUE(LinesOf(ops, kGrid).empty());
    }
    // The same graph and input with room at last: the failed attempts must not have marked the
    // drive as already fitted.
    graph_.Paint(input, StandardClient(), measure_);
    EXPECT_GT(graph_.View().xSpan, 0) << "the fit waits for a plot";
}

TEST(GraphFonts, TheFourFonts)
{
    // The heights agree with the layout tests: 14 for the box around "now", 24 for the TEC frame,
    // and 20 for the rate, whose top at 2 is 24 - 20 less 2 pixels.
    const GraphFontSpec label = FontSpecOf(GraphFont::Label);
    EXPECT_EQ(label.height, 14);
    EXPECT_EQ(label.weight, 400);
    EXPECT_FALSE(label.ansiCharacterSet);
    // Compares the characters of the name; EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(label.face, "Arial");
    const GraphFontSpec date = FontSpecOf(GraphFont::Date);
    EXPECT_EQ(date.height, 12);
    EXPECT_EQ(date.escapement, 200);
    EXPECT_TRUE(date.underline);
    EXPECT_TRUE(date.proofQuality);
    EXPECT_STREQ(date.face, "Times New Roman");
    EXPECT_EQ(FontSpecOf(GraphFont::TEC).height, 24);
    EXPECT_EQ(FontSpecOf(GraphFont::TEC).weight, 700);
    EXPECT_EQ(FontSpecOf(GraphFont::Rate).height, 20);
    EXPECT_EQ(FontSpecOf(GraphFont::Rate).weight, 700);
    EXPECT_TRUE(FontSpecOf(GraphFont::Rate).ansiCharacterSet);
}

}  // namespace

namespace {

// The two further families: values are life used in hundredths of a percent, labelled and
// legended in percent, and the TEC text gives the life used per day.
TEST_F(GraphPaint, LifeUsedInPercent)
{
    // The same view as in the grid test, so the lines are the same and only the wording of the
    // labels differs.
    EraseCountGraphInput input;
    input.lifeUsed = true;
    input.capacity = 512110190592ull;
    input.average.estimation = Estimation(25, 2030, 6, 1);  // a quarter of a percent a day
    // Both series are equal, so the texts do not depend on which one is followed.
    input.maximum.estimation = input.average.estimation;
    const GraphOperations ops = PaintWith({1000, 100, 0, 3000}, input);
    std::vector<std::string> values;
    // Everything but the value labels, dates included, which is why the checks below look for
    // single texts and not for the whole list.
    std::vector<std::string> others;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        (text.align == GraphTextAlign::RightBaseline ? values : others).push_back(text.text);
    }
    ASSERT_EQ(values.size(), 16u);
    // A step of 200 hundredths is 2 percent, so the 16 labels run from 0% to 3000 / 100 = 30%.
    EXPECT_EQ(values.front(), "0%");
    EXPECT_EQ(values[1], "2%");
    EXPECT_EQ(values.back(), "30%");
    EXPECT_THAT(others, testing::Contains(":Life Used [%]"));
    EXPECT_THAT(others, testing::Not(testing::Contains(":Average Erase Count")));
    EXPECT_THAT(others, testing::Contains("TEC: 2030/06/01"));
    // 25 hundredths a day are 0.25 percent; the capacity is set but does not enter this text.
    EXPECT_THAT(others, testing::Contains(" (0.25%/day)"));
}

}  // namespace
