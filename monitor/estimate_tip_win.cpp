#include "monitor/estimate_tip_win.h"

#include "analysis/erase_count_graph.h"
#include "util/debug_log.h"
#include "util/window_dpi_win.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kHeadingTool = 1;
constexpr int kHeadingTipMaxWidth = 360;  // pixels at 96 DPI: the working's longest line on one line
// The tooltip control keeps only the low 16 bits of a delay: about a minute to read the working.
constexpr LPARAM kTipAutoPopDelay = 60000;

TOOLINFOW HeadingTool(HWND graph)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = graph;
    info.uId = kHeadingTool;
    return info;
}

}  // namespace

RECT EstimateTip::HeadingArea() const
{
    RECT client{};
    GetClientRect(graph_, &client);
    const GraphRect plot = PlotRectangle(GraphRect{client.left, client.top, client.right, client.bottom},
                                         GraphScale(WindowDpi(graph_)));
    return RECT{client.left, client.top, client.right, plot.top};
}

void EstimateTip::Create(HINSTANCE instance, HWND graph, bool active)
{
    graph_ = graph;
    tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, graph, nullptr, instance, nullptr);
    if (tooltip_ == nullptr) {
        DebugLog() << "estimate tip: tooltip window failed " << GetLastError() << std::endl;
        return;
    }
    // A width makes the control break the text at its "\n".
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, MulDiv(kHeadingTipMaxWidth, WindowDpi(graph), kPixelsPerInchAt100));
    TOOLINFOW info = HeadingTool(graph);
    // The graph's own procedure handles the mouse; the tooltip watches the heading's strip.
    info.uFlags = TTF_SUBCLASS;
    info.rect = HeadingArea();
    info.lpszText = text_.data();
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) == FALSE) {
        DebugLog() << "estimate tip: tool not added" << std::endl;
    }
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kTipAutoPopDelay);
    SendMessageW(tooltip_, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

void EstimateTip::Show(const std::wstring& text)
{
    if (tooltip_ == nullptr) {
        return;
    }
    TOOLINFOW info = HeadingTool(graph_);
    info.rect = HeadingArea();
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    if (text == text_) {
        return;
    }
    text_ = text;
    info.lpszText = text_.data();  // the control copies the text
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
