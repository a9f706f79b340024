#pragma once
// The erase count graph in a control of the drive window: the control's window procedure is
// replaced by the graph's, which paints the graph, pans and zooms it with the mouse, the wheel and
// the keys (analysis/erase_count_graph_keys.h), names it for screen readers, and passes every
// other message on to the procedure the control had.
#include "analysis/erase_count_graph.h"
#include "util/scoped_handle_win.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

// What the graph shows at a paint; kept by the source until the next call.
using GraphInputSource = std::function<const EraseCountGraphInput&()>;

// The graph's four fonts at one DPI; deleted with the object.
class GraphFonts {
public:
    explicit GraphFonts(int dpi);
    HFONT Get(GraphFont font) const { return fonts_[static_cast<int>(font)].Get(); }
    int Dpi() const { return dpi_; }

private:
    static HFONT Create(const GraphFontSpec& font);

    int dpi_;
    ScopedGdiObject<HFONT> fonts_[4];
};

// Carries out the operations on dc with the fonts.
void PaintGraphOperations(HDC dc, const GraphOperations& operations, const GraphFonts& fonts);

// Measures text in the fonts on dc.
class GdiTextMeasure : public GraphTextMeasure {
public:
    GdiTextMeasure(HDC dc, const GraphFonts& fonts) : dc_(dc), fonts_(fonts) {}
    GraphSize Measure(GraphFont font, const std::string& text) const override;

private:
    HDC dc_;
    const GraphFonts& fonts_;
};

// The graph of one control: it owns the graph (its view) and the fonts, and keeps the procedure
// the control had, which it gives back at Detach, at the control's end or its own.
class EraseCountGraphControl {
public:
    EraseCountGraphControl() = default;
    EraseCountGraphControl(const EraseCountGraphControl&) = delete;
    EraseCountGraphControl& operator=(const EraseCountGraphControl&) = delete;
    ~EraseCountGraphControl();

    // Replaces control's window procedure by the graph's (a control attached before is let go).
    // heading: the start of the control's name, before what the TEC text says.
    void Attach(HWND control, GraphInputSource source, std::wstring heading = std::wstring());
    void Detach();

    CEraseCountGraph& Graph() { return graph_; }

private:
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void HandleMouse(UINT message, WPARAM keys, LPARAM position);
    bool HandleKey(UINT message, WPARAM wParam);
    void HandleWheel(WPARAM wParam, LPARAM lParam);
    void Name(const EraseCountGraphInput& input);
    const GraphFonts& Fonts();

    CEraseCountGraph graph_;
    std::unique_ptr<GraphFonts> fonts_;
    HWND control_ = nullptr;
    WNDPROC previous_ = nullptr;
    GraphInputSource source_;
    std::wstring heading_;
    std::wstring name_;  // the window text set last
};
