#include "analysis/erase_count_graph_keys.h"

#include "analysis/erase_count_graph.h"

#include <algorithm>
#include <cmath>

namespace {

// Windows' virtual-key codes of the keys the graph takes.
constexpr unsigned kKeyHome = 0x24;
constexpr unsigned kKeyLeft = 0x25;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyRight = 0x27;
constexpr unsigned kKeyDown = 0x28;

}  // namespace

std::optional<GraphKeyCommand> GraphCommandOfKey(unsigned virtualKey)
{
    switch (virtualKey) {
    case kKeyLeft:
        return GraphKeyCommand::PanLeft;
    case kKeyRight:
        return GraphKeyCommand::PanRight;
    case kKeyUp:
        return GraphKeyCommand::PanUp;
    case kKeyDown:
        return GraphKeyCommand::PanDown;
    case kKeyHome:
        return GraphKeyCommand::Reset;
    default:
        return std::nullopt;
    }
}

// + and - arrive as characters, whichever key of the keyboard's layout (or of the number pad)
// types them.
std::optional<GraphKeyCommand> GraphCommandOfCharacter(wchar_t character)
{
    switch (character) {
    case L'+':
    case L'=':
        return GraphKeyCommand::ZoomIn;
    case L'-':
        return GraphKeyCommand::ZoomOut;
    default:
        return std::nullopt;
    }
}

bool CEraseCountGraph::HasView() const
{
    return view_.xSpan > 0 && view_.ySpan > 0 && std::isfinite(view_.xOrigin) && std::isfinite(view_.yOrigin) &&
           std::isfinite(view_.xSpan) && std::isfinite(view_.ySpan);
}

// Both spans scaled by factor within their bounds; the day and count at the anchor stay where
// they are on the screen unless a bound of the origin moves them.
bool CEraseCountGraph::ZoomAround(double factor, double anchorDay, double anchorValue)
{
    using L = GraphViewLimits;
    const GraphView before = view_;
    const double xSpan = std::clamp(view_.xSpan * factor, L::kXSpanMinimum, L::kXSpanMaximum);
    const double ySpan = std::clamp(view_.ySpan * factor, L::kYSpanMinimum, L::kYSpanMaximum);
    const double xPart = (anchorDay - view_.xOrigin) / view_.xSpan;
    const double yPart = (anchorValue - view_.yOrigin) / view_.ySpan;
    view_.xOrigin = std::clamp(anchorDay - xPart * xSpan, L::kXOriginMinimum, L::kXOriginMaximum);
    view_.yOrigin = std::clamp(anchorValue - yPart * ySpan, L::kYOriginMinimum, L::kYOriginMaximum);
    view_.xSpan = xSpan;
    view_.ySpan = ySpan;
    return view_.xOrigin != before.xOrigin || view_.yOrigin != before.yOrigin || view_.xSpan != before.xSpan ||
           view_.ySpan != before.ySpan;
}

// Panning moves the view by a tenth of what it shows: left and down to earlier days and lower
// counts. Nothing moves before the first fit, when there is no view yet.
bool CEraseCountGraph::Command(GraphKeyCommand command)
{
    using L = GraphViewLimits;
    if (command == GraphKeyCommand::Reset) {
        ResetView();
        return true;
    }
    if (!HasView()) {
        return false;
    }
    const GraphView before = view_;
    const double centreDay = view_.xOrigin + view_.xSpan / 2;
    const double centreValue = view_.yOrigin + view_.ySpan / 2;
    switch (command) {
    case GraphKeyCommand::PanLeft:
    case GraphKeyCommand::PanRight: {
        const double step = view_.xSpan * kGraphPanStep * (command == GraphKeyCommand::PanLeft ? -1 : 1);
        view_.xOrigin = std::clamp(view_.xOrigin + step, L::kXOriginMinimum, L::kXOriginMaximum);
        break;
    }
    case GraphKeyCommand::PanUp:
    case GraphKeyCommand::PanDown: {
        const double step = view_.ySpan * kGraphPanStep * (command == GraphKeyCommand::PanDown ? -1 : 1);
        view_.yOrigin = std::clamp(view_.yOrigin + step, L::kYOriginMinimum, L::kYOriginMaximum);
        break;
    }
    case GraphKeyCommand::ZoomIn:
        return ZoomAround(kGraphZoomStep, centreDay, centreValue);
    case GraphKeyCommand::ZoomOut:
        return ZoomAround(1 / kGraphZoomStep, centreDay, centreValue);
    default:
        break;
    }
    return view_.xOrigin != before.xOrigin || view_.yOrigin != before.yOrigin;
}

// A turn away from the user zooms in, towards the user out, a zoom step per notch; a finer wheel
// adds its parts of a notch up. Over the plot the point under the mouse stays put, elsewhere the
// centre does.
bool CEraseCountGraph::Wheel(int delta, int x, int y)
{
    if (!HasView()) {
        wheelRest_ = 0;
        return false;
    }
    wheelRest_ += delta;
    const int notches = wheelRest_ / kGraphWheelNotch;
    wheelRest_ -= notches * kGraphWheelNotch;
    if (notches == 0 || plot_.Width() <= 0 || plot_.Height() <= 0) {
        return false;
    }
    double anchorDay = view_.xOrigin + view_.xSpan / 2;
    double anchorValue = view_.yOrigin + view_.ySpan / 2;
    if (InPlot(x, y)) {
        anchorDay = view_.xOrigin + static_cast<double>(x - plot_.left) / plot_.Width() * view_.xSpan;
        anchorValue = view_.yOrigin + static_cast<double>(plot_.bottom - y) / plot_.Height() * view_.ySpan;
    }
    return ZoomAround(std::pow(kGraphZoomStep, notches), anchorDay, anchorValue);
}
