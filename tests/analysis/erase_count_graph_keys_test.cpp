// The erase count graph from the keyboard and the mouse wheel: which keys it takes, and what each
// does to the view.
#include "analysis/erase_count_graph.h"
#include "tests/analysis/graph_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(GraphKeys, KeysAndCharactersTheGraphTakes)
{
    using C = GraphKeyCommand;
    const struct {
        unsigned key;
        std::optional<C> command;
    } keys[] = {
        {0x25, C::PanLeft}, {0x27, C::PanRight}, {0x26, C::PanUp}, {0x28, C::PanDown}, {0x24, C::Reset},
        {0x09, std::nullopt},  // Tab moves on to the next control
        {0x0D, std::nullopt},  // Enter and Esc stay the window's
        {0x1B, std::nullopt},   {0x23, std::nullopt},  // End
        {'C', std::nullopt},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(GraphCommandOfKey(k.key), k.command) << k.key;
    }
    const struct {
        wchar_t character;
        std::optional<C> command;
    } characters[] = {
        {L'+', C::ZoomIn}, {L'=', C::ZoomIn}, {L'-', C::ZoomOut}, {L'c', std::nullopt}, {L'\x03', std::nullopt},
    };
    for (const auto& c : characters) {
        EXPECT_EQ(GraphCommandOfCharacter(c.character), c.command) << int(c.character);
    }
}

class GraphFromTheKeyboard : public testing::Test {
protected:
    // 400 x 300 pixels (the plot from 36, 27) showing days 1000 to 1100 and counts 1000 to 4000.
    void SetUp() override
    {
        graph_.Paint(EraseCountGraphInput(), StandardClient(), measure_);
        graph_.SetView(kView);
    }

    static constexpr GraphView kView{1000, 100, 1000, 3000};
    CEraseCountGraph graph_;
    FixedTextMeasure measure_;
};

struct CommandCase {
    GraphKeyCommand command;
    GraphView after;
};

// Panning moves by a tenth of the view; zooming scales both spans by 0.8 (in) or 1.25 (out)
// about the centre.
TEST_F(GraphFromTheKeyboard, EachCommandMovesOrScalesTheView)
{
    using C = GraphKeyCommand;
    const CommandCase cases[] = {
        {C::PanLeft, {990, 100, 1000, 3000}},  {C::PanRight, {1010, 100, 1000, 3000}},
        {C::PanUp, {1000, 100, 1300, 3000}},   {C::PanDown, {1000, 100, 700, 3000}},
        {C::ZoomIn, {1010, 80, 1300, 2400}},   {C::ZoomOut, {987.5, 125, 625, 3750}},
    };
    for (const CommandCase& c : cases) {
        graph_.SetView(kView);
        EXPECT_TRUE(graph_.Command(c.command)) << int(c.command);
        const GraphView& view = graph_.View();
        EXPECT_DOUBLE_EQ(view.xOrigin, c.after.xOrigin) << int(c.command);
        EXPECT_DOUBLE_EQ(view.xSpan, c.after.xSpan) << int(c.command);
        EXPECT_DOUBLE_EQ(view.yOrigin, c.after.yOrigin) << int(c.command);
        EXPECT_DOUBLE_EQ(view.ySpan, c.after.ySpan) << int(c.command);
    }
}

// At a bound nothing moves and nothing is repainted; Home makes the next paint fit the data.
TEST_F(GraphFromTheKeyboard, BoundsHoldAndHomeFitsAgain)
{
    graph_.SetView(GraphView{0, 100, 0, 3000});
    EXPECT_FALSE(graph_.Command(GraphKeyCommand::PanLeft));
    EXPECT_FALSE(graph_.Command(GraphKeyCommand::PanDown));
    graph_.SetView(GraphView{500, GraphViewLimits::kXSpanMinimum, 0, GraphViewLimits::kYSpanMinimum});
    EXPECT_FALSE(graph_.Command(GraphKeyCommand::ZoomIn));

    EraseCountGraphInput input;
    input.drive = 0;
    input.days = {990.5};
    input.averages = {100};
    input.maxima = {200};
    input.now = 1000.5;
    graph_.Paint(input, StandardClient(), measure_);
    const GraphView fitted = graph_.View();
    EXPECT_TRUE(graph_.Command(GraphKeyCommand::ZoomOut));
    graph_.Paint(input, StandardClient(), measure_);
    EXPECT_NE(graph_.View().xSpan, fitted.xSpan) << "the zoom stays at the next paint";
    EXPECT_TRUE(graph_.Command(GraphKeyCommand::Reset));
    graph_.Paint(input, StandardClient(), measure_);
    EXPECT_EQ(graph_.View().xSpan, fitted.xSpan);
    EXPECT_EQ(graph_.View().xOrigin, fitted.xOrigin);
}

TEST(GraphFromTheKeyboardBeforeAFit, OnlyHomeDoesAnything)
{
    CEraseCountGraph graph;
    for (const GraphKeyCommand command : {GraphKeyCommand::PanLeft, GraphKeyCommand::PanUp, GraphKeyCommand::ZoomIn,
                                          GraphKeyCommand::ZoomOut}) {
        EXPECT_FALSE(graph.Command(command));
    }
    EXPECT_FALSE(graph.Wheel(kGraphWheelNotch, 100, 100));
    EXPECT_TRUE(graph.Command(GraphKeyCommand::Reset));
}

// The day and count under the mouse stay under it; outside the plot the centre stays.
TEST_F(GraphFromTheKeyboard, WheelZoomsAboutTheMouseANotchAtATime)
{
    const GraphRect plot = graph_.Plot();
    const int x = plot.left + 100;  // day 1025
    const int y = plot.bottom - 60;  // count 1600
    EXPECT_TRUE(graph_.Wheel(kGraphWheelNotch, x, y));
    GraphView view = graph_.View();
    EXPECT_DOUBLE_EQ(view.xSpan, 80);
    EXPECT_DOUBLE_EQ(view.ySpan, 2400);
    EXPECT_DOUBLE_EQ(view.xOrigin + 0.25 * view.xSpan, 1025);
    EXPECT_DOUBLE_EQ(view.yOrigin + 0.2 * view.ySpan, 1600);

    graph_.SetView(kView);
    EXPECT_TRUE(graph_.Wheel(-2 * kGraphWheelNotch, 0, 0));  // two notches towards the user
    view = graph_.View();
    EXPECT_DOUBLE_EQ(view.xSpan, 156.25);
    EXPECT_DOUBLE_EQ(view.xOrigin + view.xSpan / 2, 1050);

    graph_.SetView(kView);
    EXPECT_FALSE(graph_.Wheel(kGraphWheelNotch / 2, x, y)) << "half a notch of a fine wheel";
    EXPECT_DOUBLE_EQ(graph_.View().xSpan, 100);
    EXPECT_TRUE(graph_.Wheel(kGraphWheelNotch / 2, x, y)) << "and its other half";
    EXPECT_DOUBLE_EQ(graph_.View().xSpan, 80);
}

}  // namespace
