// The erase count graph's layout on screens of more dots per inch, and its labels: each inside
// the control, none covering another or the present time's box.
#include "analysis/erase_count_graph.h"
#include "analysis/graph_label_layout.h"
#include "tests/analysis/graph_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

constexpr GraphColour kPresent = Rgb(103, 186, 195);

// Half a year of a drive, a point every ten days, with fitted lines and the present.
EraseCountGraphInput History()
{
    EraseCountGraphInput input;
    input.drive = 0;
    input.now = 5185.5;
    for (int i = 0; i < 18; ++i) {
        input.days.push_back(5000 + 10 * i);
        input.averages.push_back(1200 + 15 * i);
        input.maxima.push_back(1300 + 20 * i);
        input.average.flags.push_back(i % 3 == 0 ? kPointNotUsed : kPointUsed);
        input.maximum.flags.push_back(kPointUsed);
    }
    input.average.estimation.slope = 1.5;
    input.average.estimation.intercept = 1200 - 1.5 * 5000;
    input.maximum.estimation.slope = 2;
    input.maximum.estimation.intercept = 1300 - 2 * 5000;
    return input;
}

GraphOperations PaintAt(int dpi, const GraphRect& client, const EraseCountGraphInput& input = History())
{
    CEraseCountGraph graph;
    graph.SetDpi(dpi);
    const FixedTextMeasure measure(dpi);
    return graph.Paint(input, client, measure);
}

// Rounding moves a point by a pixel; the excluded end of a marker's arm by one more (a cross
// of 7 pixels becomes one of 13, centred).
bool Near(int a, int b)
{
    return std::abs(a - b) <= 2;
}

bool NearTwice(const GraphPoint& small, const GraphPoint& large)
{
    return Near(2 * small.x, large.x) && Near(2 * small.y, large.y);
}

bool NearTwice(const GraphRect& small, const GraphRect& large)
{
    return NearTwice(GraphPoint{small.left, small.top}, GraphPoint{large.left, large.top}) &&
           NearTwice(GraphPoint{small.right, small.bottom}, GraphPoint{large.right, large.bottom});
}

// Operation by operation the same drawing, every length twice (give or take rounding) and every
// pen twice as thick.
struct TwiceTheSize {
    const GraphOperation& large;

    bool operator()(const FillOperation& small) const
    {
        const auto& big = std::get<FillOperation>(large);
        return NearTwice(small.rect, big.rect);
    }
    bool operator()(const RectangleOperation& small) const
    {
        const auto& big = std::get<RectangleOperation>(large);
        return NearTwice(small.rect, big.rect) && big.width == 2 * small.width && big.outline == small.outline;
    }
    bool operator()(const LineOperation& small) const
    {
        const auto& big = std::get<LineOperation>(large);
        return NearTwice(small.from, big.from) && NearTwice(small.to, big.to) && big.width == 2 * small.width &&
               big.style == small.style && big.colour == small.colour;
    }
    bool operator()(const TextOperation& small) const
    {
        const auto& big = std::get<TextOperation>(large);
        return NearTwice(small.at, big.at) && big.text == small.text && big.font == small.font;
    }
};

std::string Printed(const GraphOperation& op)
{
    std::ostringstream out;
    std::visit([&out](const auto& one) { out << one; }, op);
    return out.str();
}

TEST(GraphDpi, At192DpiEverythingIsTwiceTheSize)
{
    const GraphOperations small = PaintAt(96, {0, 0, 440, 362});
    const GraphOperations large = PaintAt(192, {0, 0, 880, 724});
    ASSERT_EQ(small.size(), large.size());
    ASSERT_GT(small.size(), 100u) << "grid, points, lines, labels";
    for (std::size_t i = 0; i < small.size(); ++i) {
        ASSERT_EQ(small[i].index(), large[i].index()) << i;
        EXPECT_TRUE(std::visit(TwiceTheSize{large[i]}, small[i]))
            << "operation " << i << ": " << Printed(small[i]) << " / " << Printed(large[i]);
    }
    EXPECT_EQ(std::get<RectangleOperation>(large[1]).rect, (GraphRect{72, 54, 872, 654})) << "the plot";
}

TEST(GraphDpi, FontsPlotAndGridStepsFollowTheDpi)
{
    struct DpiCase {
        int dpi;
        int label, date, tec, rate;
        GraphRect plot;
    };
    const DpiCase cases[] = {
        {96, 14, 12, 24, 20, {36, 27, 436, 327}},
        {120, 18, 15, 30, 25, {45, 34, 445, 334}},  // 125 %: 17.5 and 12.5 round up
        {144, 21, 18, 36, 30, {54, 41, 454, 341}},
        {192, 28, 24, 48, 40, {72, 54, 472, 354}},
        {0, 14, 12, 24, 20, {36, 27, 436, 327}},    // no DPI from the system: 96
    };
    for (const DpiCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(FontSpecOf(GraphFont::Label, c.dpi).height, c.label);
        EXPECT_EQ(FontSpecOf(GraphFont::Date, c.dpi).height, c.date);
        EXPECT_EQ(FontSpecOf(GraphFont::TEC, c.dpi).height, c.tec);
        EXPECT_EQ(FontSpecOf(GraphFont::Rate, c.dpi).height, c.rate);
        EXPECT_EQ(FontSpecOf(GraphFont::Date, c.dpi).escapement, 200);
        const GraphScale scale(c.dpi);
        const GraphRect client{0, 0, 400 + scale.Of(40), 300 + scale.Of(62)};
        EXPECT_EQ(PlotRectangle(client, scale), c.plot);
    }
    // 35 and 20 pixels apart at 96 DPI, 70 and 40 at 192.
    EXPECT_EQ(DayStep(10, GraphScale(96)), 4);
    EXPECT_EQ(DayStep(10, GraphScale(192)), 7);
    EXPECT_EQ(HundredsStep(10, GraphScale(96)), 2);
    EXPECT_EQ(HundredsStep(10, GraphScale(192)), 4);
}

// The operations' texts with their outlines as the fixed measure gives them.
struct Label {
    TextOperation text;
    GraphQuad outline;
};

std::vector<Label> LabelsOf(const GraphOperations& ops, const GraphTextMeasure& measure, int dpi)
{
    std::vector<Label> labels;
    for (const TextOperation& text : OfKind<TextOperation>(ops)) {
        const GraphSize size = measure.Measure(text.font, text.text);
        GraphRect box{text.at.x, text.at.y, text.at.x + size.width, text.at.y + size.height};
        if (text.align == GraphTextAlign::RightBaseline) {
            box = {text.at.x - size.width, text.at.y - size.height, text.at.x, text.at.y};
        }
        labels.push_back(Label{text, text.font == GraphFont::Date
                                         ? RightTopTextQuad(text.at, size, FontSpecOf(text.font, dpi).escapement)
                                         : QuadOf(box)});
    }
    return labels;
}

std::optional<GraphRect> PresentBox(const GraphOperations& ops)
{
    for (const RectangleOperation& rect : OfKind<RectangleOperation>(ops)) {
        if (rect.outline == kPresent) {
            return rect.rect;
        }
    }
    return std::nullopt;
}

// A label font a few pixels taller than its size, as some systems give: the "now" box then
// reaches below the plot, where the dates are.
class TallLabelMeasure : public FixedTextMeasure {
public:
    GraphSize Measure(GraphFont font, const std::string& text) const override
    {
        GraphSize size = FixedTextMeasure::Measure(font, text);
        size.height += font == GraphFont::Label ? 4 : 0;
        return size;
    }
};

struct LabelCase {
    const char* name;
    GraphView view;
    double now;
    GraphRect client;
    int dpi;
    bool tallLabels;
    std::size_t dates;  // drawn
};

void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << c.name;
}

class GraphLabels : public testing::TestWithParam<LabelCase> {};

// Each label inside the control; no two dates overlap, and none overlaps the "now" box.
TEST_P(GraphLabels, StayInsideTheControlAndApart)
{
    const LabelCase& c = GetParam();
    EraseCountGraphInput input;
    input.now = c.now;
    CEraseCountGraph graph;
    graph.SetDpi(c.dpi);
    const FixedTextMeasure fixed(c.dpi);
    const TallLabelMeasure tall;
    const GraphTextMeasure& measure = c.tallLabels ? static_cast<const GraphTextMeasure&>(tall) : fixed;
    graph.Paint(input, c.client, measure);
    graph.SetView(c.view);
    const GraphOperations ops = graph.Paint(input, c.client, measure);
    const std::optional<GraphRect> present = PresentBox(ops);
    std::vector<GraphQuad> dates;
    for (const Label& label : LabelsOf(ops, measure, c.dpi)) {
        EXPECT_TRUE(Inside(label.outline, c.client)) << label.text;
        if (label.text.font == GraphFont::Date) {
            EXPECT_FALSE(present && Overlap(label.outline, QuadOf(*present))) << label.text;
            for (const GraphQuad& other : dates) {
                EXPECT_FALSE(Overlap(label.outline, other)) << label.text;
            }
            dates.push_back(label.outline);
        }
    }
    EXPECT_EQ(dates.size(), c.dates);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphLabels,
    testing::Values(
        // 40 pixels a step: every date but the first, whose label would start left of the control.
        LabelCase{"a_step_of_40_pixels", {0.5, 10, 0, 3000}, 0, {0, 0, 440, 362}, 96, false, 9},
        // 35 pixels a step: two dates overlap by a few hundredths of a pixel; every other one goes.
        LabelCase{"a_step_of_35_pixels", {0, 10, 0, 3000}, 0, {0, 0, 390, 362}, 96, false, 5},
        // The "now" box over the date at column 248 (day 1053).
        LabelCase{"under_the_now_box", {1000, 100, 0, 3000}, 1050, {0, 0, 440, 362}, 96, true, 10},
        LabelCase{"beside_the_now_box", {1000, 100, 0, 3000}, 1050, {0, 0, 440, 362}, 96, false, 11},
        // Values up to a million: the plot's left margin grows to the widest label.
        LabelCase{"long_values", {0.5, 90, 0, 1000000}, 0, {0, 0, 440, 362}, 96, false, 10},
        LabelCase{"at_192_dpi", {0.5, 90, 0, 1000000}, 0, {0, 0, 880, 724}, 192, false, 10}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(GraphLabels, LongValuesWidenTheLeftMargin)
{
    CEraseCountGraph graph;
    const FixedTextMeasure measure;
    graph.Paint(EraseCountGraphInput(), {0, 0, 440, 362}, measure);
    graph.SetView({0.5, 100, 0, 1000000});
    graph.Paint(EraseCountGraphInput(), {0, 0, 440, 362}, measure);
    EXPECT_EQ(graph.Plot(), (GraphRect{44, 27, 436, 327})) << "\"934800\": six digits of 7 pixels and a gap of 2";
    graph.SetView({0.5, 100, 0, 3000});
    graph.Paint(EraseCountGraphInput(), {0, 0, 440, 362}, measure);
    EXPECT_EQ(graph.Plot(), (GraphRect{36, 27, 436, 327})) << "short values keep the margin";
}

TEST(GraphLabelLayout, OutlinesAndTheirOverlaps)
{
    // Unslanted, the outline is the text's rectangle left of and below its top-right corner.
    const GraphQuad flat = RightTopTextQuad({100, 50}, {60, 12}, 0);
    EXPECT_THAT(flat.x, testing::ElementsAre(40, 100, 100, 40));
    EXPECT_THAT(flat.y, testing::ElementsAre(50, 50, 62, 62));
    const GraphQuad slanted = RightTopTextQuad({100, 50}, {60, 12}, 900);  // straight up
    EXPECT_NEAR(slanted.x[0], 100, 1e-9);
    EXPECT_NEAR(slanted.y[0], 110, 1e-9);
    EXPECT_NEAR(slanted.x[2], 112, 1e-9);

    EXPECT_TRUE(Overlap(flat, QuadOf({90, 60, 120, 80})));
    EXPECT_FALSE(Overlap(flat, QuadOf({100, 40, 120, 80}))) << "sharing an edge";
    EXPECT_FALSE(Overlap(flat, QuadOf({0, 62, 200, 70})));
    // Slanted by 20 degrees, copies 36 pixels apart clear each other (12.3 pixels across), 35
    // apart do not (11.97).
    EXPECT_FALSE(Overlap(RightTopTextQuad({100, 50}, {60, 12}, 200), RightTopTextQuad({136, 50}, {60, 12}, 200)));
    EXPECT_TRUE(Overlap(RightTopTextQuad({100, 50}, {60, 12}, 200), RightTopTextQuad({135, 50}, {60, 12}, 200)));

    EXPECT_TRUE(Inside(flat, {40, 50, 100, 62}));
    EXPECT_FALSE(Inside(flat, {41, 0, 200, 200}));
}

}  // namespace
