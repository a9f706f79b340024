#pragma once
// The tools of the optimiser dialog's tooltip window, in the order they are added: the
// controls that take the mouse themselves, then the group boxes and labels, which the tooltip
// covers by their rectangle.
#include <vector>

struct TooltipTool {
    int control;
    int text;  // string table entry
    bool byRectangle;
};

const std::vector<TooltipTool>& OptimizerTooltipTools();

constexpr int kTooltipMaxWidth = 400;         // pixels at 96 DPI: long texts wrap, "\n" breaks lines
constexpr int kTooltipAutoPopDelay = 1200000;  // milliseconds a tip stays visible
constexpr int kTooltipTextCapacity = 1000;     // characters of a tip text loaded
