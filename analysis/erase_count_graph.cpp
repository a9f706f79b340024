#include "analysis/erase_count_graph.h"

#include <algorithm>
#include <cmath>

namespace {

// The plot inside the control: room for the value labels on the left, the TEC text above and
// the slanted date labels below.
constexpr int kPlotLeft = 36;
constexpr int kPlotTop = 27;
constexpr int kPlotWidthLoss = 40;
constexpr int kPlotHeightLoss = 62;

// The fit leaves this many pixels' worth of days on either side of the history.
constexpr double kMarginPixels = 36;
constexpr double kMinimumMarginDays = 1;
constexpr double kValueRounding = 100;
constexpr double kValueMargin = 50;

constexpr double kDayLineSpacing = 35;
constexpr double kValueLineSpacing = 20;
// No grid step beyond this many units, whatever the view.
constexpr double kLargestStep = 1e9;

int SmallestStep(double unitPixels, double spacing)
{
    if (!(unitPixels > 0) || !(unitPixels * kLargestStep >= spacing)) {
        return 0;  // no whole step keeps the lines apart
    }
    double step = std::max(1.0, std::ceil(spacing / unitPixels));
    // ceil of a quotient may land one off either way in floating point.
    while (step > 1 && (step - 1) * unitPixels >= spacing) {
        --step;
    }
    while (step * unitPixels < spacing && step < kLargestStep) {
        ++step;
    }
    return static_cast<int>(step);
}

}  // namespace

CEraseCountGraph::~CEraseCountGraph() = default;

GraphRect PlotRectangle(const GraphRect& client, const GraphScale& scale)
{
    const int left = client.left + scale.Of(kPlotLeft);
    const int top = client.top + scale.Of(kPlotTop);
    return GraphRect{left, top, left + client.Width() - scale.Of(kPlotWidthLoss),
                     top + client.Height() - scale.Of(kPlotHeightLoss)};
}

int DayStep(double pixelsPerDay, const GraphScale& scale)
{
    return SmallestStep(pixelsPerDay, scale.Of(kDayLineSpacing));
}

int HundredsStep(double pixelsPerHundred, const GraphScale& scale)
{
    return SmallestStep(pixelsPerHundred, scale.Of(kValueLineSpacing));
}

void CEraseCountGraph::LayOut(const GraphRect& client)
{
    plot_ = PlotRectangle(client, scale_);
}

void CEraseCountGraph::Fit(const EraseCountGraphInput& input)
{
    const double first = input.days.front();
    const double margin =
        std::max((input.now - first) / plot_.Width() * scale_.Of(kMarginPixels), kMinimumMarginDays);
    view_.xOrigin = std::floor(first - margin);
    view_.xSpan = std::ceil(input.now + margin) - view_.xOrigin;
    const double firstAverage = input.averages.front();
    const double lastMaximum = input.maxima.back();
    view_.yOrigin = std::max(std::floor((firstAverage - kValueMargin) / kValueRounding) * kValueRounding, 0.0);
    view_.ySpan = std::ceil((lastMaximum + kValueMargin) / kValueRounding) * kValueRounding - view_.yOrigin;
}

// A plot without width has no scale to fit to; the fit waits for a paint that has one.
void CEraseCountGraph::FitWhenChanged(const EraseCountGraphInput& input)
{
    if (plot_.Width() <= 0) {
        return;
    }
    const std::size_t count = input.PointCount();
    const bool changed = input.drive != lastDrive_ || count != lastPointCount_;
    if (changed && count > 0 && input.averages.size() == count && input.maxima.size() == count) {
        Fit(input);
    }
    lastDrive_ = input.drive;
    lastPointCount_ = count;
}

void CEraseCountGraph::ResetView()
{
    lastDrive_ = -1;
    lastPointCount_ = 0;
}

bool CEraseCountGraph::InPlot(int x, int y) const
{
    return plot_.left < x && x < plot_.right && plot_.top < y && y < plot_.bottom;
}

bool CEraseCountGraph::BeginDrag(int x, int y)
{
    if (x < plot_.right && plot_.top < y && y < plot_.bottom) {
        lastMouse_ = GraphPoint{x, y};
        dragging_ = true;
        return true;
    }
    dragging_ = false;
    return false;
}

bool CEraseCountGraph::Drag(int x, int y, GraphDragMode mode)
{
    using L = GraphViewLimits;
    if (dragging_ && x <= plot_.left) {
        dragging_ = false;
        return false;
    }
    if (!dragging_ || !InPlot(x, y)) {
        dragging_ = InPlot(x, y);
        if (dragging_) {
            lastMouse_ = GraphPoint{x, y};
        }
        return false;
    }
    const double dx = view_.xSpan / plot_.Width() * (lastMouse_.x - x);
    const double dy = view_.ySpan / plot_.Height() * (lastMouse_.y - y);
    if (mode == GraphDragMode::Pan) {
        view_.xOrigin = std::clamp(view_.xOrigin + dx, L::kXOriginMinimum, L::kXOriginMaximum);
        view_.yOrigin = std::clamp(view_.yOrigin - dy, L::kYOriginMinimum, L::kYOriginMaximum);
    } else {
        // Keeps the centre where it was, unless a bound of the origin moves it.
        const double xSpan = std::clamp(view_.xSpan + dx, L::kXSpanMinimum, L::kXSpanMaximum);
        const double ySpan = std::clamp(view_.ySpan + dy, L::kYSpanMinimum, L::kYSpanMaximum);
        view_.xOrigin = std::clamp(view_.xOrigin + view_.xSpan / 2 - xSpan / 2, L::kXOriginMinimum, L::kXOriginMaximum);
        view_.yOrigin = std::clamp(view_.yOrigin + view_.ySpan / 2 - ySpan / 2, L::kYOriginMinimum, L::kYOriginMaximum);
        view_.xSpan = xSpan;
        view_.ySpan = ySpan;
    }
    lastMouse_ = GraphPoint{x, y};
    return true;
}

bool CEraseCountGraph::ButtonDown(GraphButton button, int x, int y, bool otherButtonDown)
{
    if (button == GraphButton::Middle || otherButtonDown) {
        ResetView();
        return true;
    }
    if (x > plot_.left) {
        BeginDrag(x, y);
    } else {
        dragging_ = false;
    }
    return false;
}

bool CEraseCountGraph::MouseMove(int x, int y, bool leftDown, bool rightDown)
{
    if (leftDown) {
        return Drag(x, y, GraphDragMode::Pan);
    }
    if (rightDown) {
        return Drag(x, y, GraphDragMode::Zoom);
    }
    return false;
}
