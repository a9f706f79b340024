#pragma once
// Where the graph's labels lie, so that none is cut at the control's edge or covers another:
// the outline of a text (also of a slanted one) as a quadrilateral, and whether two of them
// overlap or one lies inside a rectangle.
#include "analysis/graph_operations.h"

#include <array>

struct GraphQuad {
    // Corners in order around the outline; x to the right, y downwards.
    std::array<double, 4> x{};
    std::array<double, 4> y{};
};

GraphQuad QuadOf(const GraphRect& rect);

// The outline of a text of the given size whose top-right corner is at (x, y), its baseline
// rising by escapement tenths of a degree from left to right.
GraphQuad RightTopTextQuad(GraphPoint at, GraphSize size, int escapement);

// True when the two share more than an edge or a corner.
bool Overlap(const GraphQuad& a, const GraphQuad& b);

// True when every corner lies within the rectangle (its right and bottom edges included).
bool Inside(const GraphQuad& quad, const GraphRect& rect);
