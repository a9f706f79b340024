#pragma once
// The erase count graph in a control of the drive window: the control's window procedure is
// replaced by the graph's, which paints the graph and pans and zooms it with the mouse, and
// passes every other message on to the procedure the control had.
#include "analysis/erase_count_graph.h"

#include <windows.h>

#include <functional>

// What the graph shows at a paint; kept by the source until the next call.
using GraphInputSource = std::function<const EraseCountGraphInput&()>;

// Replaces control's window procedure; returns the replaced one.
WNDPROC AttachEraseCountGraph(HWND control, GraphInputSource source);

// The program's graph (its view), made on the graph control's first message; nullptr before.
CEraseCountGraph* EraseCountGraph();

// Carries out the operations on dc with the graph's fonts.
void PaintGraphOperations(HDC dc, const GraphOperations& operations);

// Measures text in the graph's fonts on dc.
class GdiTextMeasure : public GraphTextMeasure {
public:
    explicit GdiTextMeasure(HDC dc) : dc_(dc) {}
    GraphSize Measure(GraphFont font, const std::string& text) const override;

private:
    HDC dc_;
};
