#pragma once
// The erase count graph of the drive window: the history of a drive's average and maximum erase
// counts, the fitted lines of the life span estimation, the present time, a legend and the
// expected T.E.C. date with the daily write volume. It holds the view (which days and counts the
// plot shows, changed by panning and zooming with the mouse) and turns one paint's input into
// drawing operations.
#include "analysis/erase_count_graph_input.h"
#include "analysis/erase_count_graph_keys.h"
#include "analysis/graph_operations.h"
#include "analysis/graph_scale.h"

#include <string>

// The part of the value and time axes the plot shows.
struct GraphView {
    double xOrigin = 0;  // day number at the left edge
    double xSpan = 0;    // days across
    double yOrigin = 0;  // erase count at the bottom edge
    double ySpan = 0;    // erase counts across
};

// Bounds that panning and zooming keep the view within.
struct GraphViewLimits {
    static constexpr double kXOriginMinimum = 0;
    static constexpr double kXOriginMaximum = 18250;  // fifty years of days
    static constexpr double kXSpanMinimum = 0.1;
    static constexpr double kXSpanMaximum = 9125;
    static constexpr double kYOriginMinimum = 0;
    static constexpr double kYOriginMaximum = 1000000;
    static constexpr double kYSpanMinimum = 10;
    static constexpr double kYSpanMaximum = 1000000;
};

enum class GraphDragMode { Pan, Zoom };
enum class GraphButton { Left, Right, Middle };

class CEraseCountGraph {
public:
    CEraseCountGraph() = default;
    virtual ~CEraseCountGraph();

    // Lays the plot out in the control's client rectangle, fits the view when the drive or its
    // number of history points changed, and returns what to draw, at the DPI of the last SetDpi.
    GraphOperations Paint(const EraseCountGraphInput& input, const GraphRect& client,
                          const GraphTextMeasure& measure);

    // A pressed button; true when the control must be repainted. otherButtonDown: the other of
    // left and right is held as well, which resets the view (as the middle button does).
    bool ButtonDown(GraphButton button, int x, int y, bool otherButtonDown);
    // A mouse move with the buttons held; true when the view changed and must be repainted.
    bool MouseMove(int x, int y, bool leftDown, bool rightDown);

    // Starts a drag when (x, y) lies in the plot.
    bool BeginDrag(int x, int y);
    // Pans or zooms by the move from the last position; true when the view changed.
    bool Drag(int x, int y, GraphDragMode mode);
    // The next paint fits the view to the data again.
    void ResetView();

    // A key's command (analysis/erase_count_graph_keys.h); true when the control must be
    // repainted.
    bool Command(GraphKeyCommand command);
    // A turn of the mouse wheel by delta (a notch is kGraphWheelNotch) with the mouse at (x, y)
    // in client pixels; true when the view changed.
    bool Wheel(int delta, int x, int y);

    // Windows' high-contrast mode: the graph takes the system's colours.
    void SetHighContrast(bool on) { highContrast_ = on; }
    bool HighContrast() const { return highContrast_; }

    // The control's DPI: margins, fonts, markers and pens grow with it.
    void SetDpi(int dpi) { scale_ = GraphScale(dpi); }
    int Dpi() const { return scale_.Dpi(); }

    const GraphView& View() const { return view_; }
    void SetView(const GraphView& view) { view_ = view; }
    // The plot's rectangle in client pixels, as the last paint laid it out.
    const GraphRect& Plot() const { return plot_; }
    void LayOut(const GraphRect& client);
    bool IsDragging() const { return dragging_; }

    // The view shows every point from the first to the present, with a margin, and the erase
    // counts from the first average to the last maximum, in whole hundreds.
    void Fit(const EraseCountGraphInput& input);

private:
    bool InPlot(int x, int y) const;
    void FitWhenChanged(const EraseCountGraphInput& input);
    bool HasView() const;
    bool ZoomAround(double factor, double anchorDay, double anchorValue);

    GraphView view_;
    GraphRect plot_;
    GraphScale scale_;
    int lastDrive_ = -1;
    std::size_t lastPointCount_ = 0;
    bool dragging_ = false;
    GraphPoint lastMouse_;
    int wheelRest_ = 0;  // the part of a notch turned since the last zoom
    bool highContrast_ = false;
};

// What the TEC text says, in one line ("TEC: 2012/03/04 (3.5GB/day, 97%)"): the graph's text for
// a screen reader.
std::string GraphSummaryText(const EraseCountGraphInput& input);

// The plot's rectangle in a client rectangle of the control, before the value labels widen its
// left margin.
GraphRect PlotRectangle(const GraphRect& client, const GraphScale& scale = GraphScale());

// The smallest whole number of days between vertical grid lines that keeps them 35 pixels (at
// 96 DPI) apart; 0 when there is none (a view of no width, or one so wide that a billion days
// take less).
int DayStep(double pixelsPerDay, const GraphScale& scale = GraphScale());
// The smallest whole number of hundreds of erase counts between horizontal grid lines that keeps
// them 20 pixels (at 96 DPI) apart; 0 when there is none.
int HundredsStep(double pixelsPerHundred, const GraphScale& scale = GraphScale());
