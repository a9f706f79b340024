#include "analysis/graph_label_layout.h"

#include "util/double_precision.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Range {
    double low;
    double high;
};

// The corners projected on the axis (ax, ay); stored, so that x87 registers compare as SSE does.
Range Project(const GraphQuad& quad, double ax, double ay)
{
    Range range{0, 0};
    for (std::size_t i = 0; i < quad.x.size(); ++i) {
        const double p = InDoublePrecision(quad.x[i] * ax + quad.y[i] * ay);
        range.low = i == 0 ? p : std::min(range.low, p);
        range.high = i == 0 ? p : std::max(range.high, p);
    }
    return range;
}

// Two convex outlines are apart when the projections on one of their edges' normals are.
bool SeparatedByAnEdgeOf(const GraphQuad& edges, const GraphQuad& a, const GraphQuad& b)
{
    // Projections closer than this are taken as touching: the corners are computed in doubles.
    constexpr double kTouching = 1e-6;
    for (std::size_t i = 0; i < edges.x.size(); ++i) {
        const std::size_t j = (i + 1) % edges.x.size();
        const double ax = edges.y[i] - edges.y[j];
        const double ay = edges.x[j] - edges.x[i];
        const double length = std::hypot(ax, ay);
        if (!(length > 0)) {
            continue;
        }
        const Range ra = Project(a, ax / length, ay / length);
        const Range rb = Project(b, ax / length, ay / length);
        if (ra.high <= rb.low + kTouching || rb.high <= ra.low + kTouching) {
            return true;
        }
    }
    return false;
}

}  // namespace

GraphQuad QuadOf(const GraphRect& rect)
{
    GraphQuad quad;
    quad.x = {double(rect.left), double(rect.right), double(rect.right), double(rect.left)};
    quad.y = {double(rect.top), double(rect.top), double(rect.bottom), double(rect.bottom)};
    return quad;
}

GraphQuad RightTopTextQuad(GraphPoint at, GraphSize size, int escapement)
{
    const double angle = escapement / 10.0 * kPi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double w = size.width;
    const double h = size.height;
    // Along the baseline (c, -s) and down the letters (s, c), from the top-right corner.
    GraphQuad quad;
    quad.x = {at.x - w * c, double(at.x), at.x + h * s, at.x - w * c + h * s};
    quad.y = {at.y + w * s, double(at.y), at.y + h * c, at.y + w * s + h * c};
    for (std::size_t i = 0; i < quad.x.size(); ++i) {
        quad.x[i] = InDoublePrecision(quad.x[i]);
        quad.y[i] = InDoublePrecision(quad.y[i]);
    }
    return quad;
}

bool Overlap(const GraphQuad& a, const GraphQuad& b)
{
    return !SeparatedByAnEdgeOf(a, a, b) && !SeparatedByAnEdgeOf(b, a, b);
}

bool Inside(const GraphQuad& quad, const GraphRect& rect)
{
    constexpr double kTolerance = 1e-6;
    for (std::size_t i = 0; i < quad.x.size(); ++i) {
        if (quad.x[i] < rect.left - kTolerance || quad.x[i] > rect.right + kTolerance ||
            quad.y[i] < rect.top - kTolerance || quad.y[i] > rect.bottom + kTolerance) {
            return false;
        }
    }
    return true;
}
