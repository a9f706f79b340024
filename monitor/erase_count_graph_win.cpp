#include "monitor/erase_count_graph_win.h"

#include "monitor/high_contrast_win.h"
#include "monitor/system_colour_win.h"
#include "util/scoped_handle_win.h"
#include "util/window_dpi_win.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <windowsx.h>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

namespace {

constexpr wchar_t kControlProperty[] = L"QXEraseCountGraph";
constexpr int kFocusGap = 2;  // pixels between the plot and the focus rectangle, at 96 DPI

RECT RectOf(const GraphRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

UINT AlignmentOf(GraphTextAlign align)
{
    switch (align) {
    case GraphTextAlign::RightTop:
        return TA_RIGHT | TA_TOP;
    case GraphTextAlign::RightBaseline:
        return TA_RIGHT | TA_BASELINE;
    case GraphTextAlign::LeftTop:
    default:
        return TA_LEFT | TA_TOP;
    }
}

struct OperationPainter {
    HDC dc;
    const GraphFonts& fonts;

    void operator()(const FillOperation& op) const
    {
        const RECT rect = RectOf(op.rect);
        if (op.colour.IsSystem()) {
            // A system brush: not ours to delete.
            FillRect(dc, &rect, GetSysColorBrush(SystemColourIndex(op.colour.system)));
            return;
        }
        const ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(ColourOf(op.colour)));
        FillRect(dc, &rect, brush.Get());
    }

    void operator()(const RectangleOperation& op) const
    {
        const ScopedGdiObject<HPEN> pen(
            CreatePen(op.width > 1 ? PS_INSIDEFRAME : PS_SOLID, op.width, ColourOf(op.outline)));
        const ScopedGdiObject<HBRUSH> brush(op.filled ? CreateSolidBrush(ColourOf(op.fill)) : nullptr);
        const ScopedSelection penSelection(dc, pen.Get());
        const ScopedSelection brushSelection(dc, op.filled ? static_cast<HGDIOBJ>(brush.Get())
                                                           : GetStockObject(NULL_BRUSH));
        Rectangle(dc, op.rect.left, op.rect.top, op.rect.right, op.rect.bottom);
    }

    // A cosmetic pen dots only when 1 pixel thick; a thicker one is geometric, with flat ends
    // that stop where the line does.
    static HPEN CreateLinePen(const LineOperation& op)
    {
        const DWORD style = op.style == GraphPenStyle::Dotted ? PS_DOT : PS_SOLID;
        if (op.width <= 1) {
            return CreatePen(static_cast<int>(style), 1, ColourOf(op.colour));
        }
        const LOGBRUSH brush{BS_SOLID, ColourOf(op.colour), 0};
        return ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_MITER, static_cast<DWORD>(op.width),
                            &brush, 0, nullptr);
    }

    void operator()(const LineOperation& op) const
    {
        const ScopedGdiObject<HPEN> pen(CreateLinePen(op));
        const ScopedSelection selection(dc, pen.Get());
        MoveToEx(dc, op.from.x, op.from.y, nullptr);
        LineTo(dc, op.to.x, op.to.y);
    }

    void operator()(const TextOperation& op) const
    {
        const ScopedSelection selection(dc, fonts.Get(op.font));
        SetTextColor(dc, ColourOf(op.colour));
        // The alignment decides which point of the text op.at names: with RightTop the text ends
        // at x, with LeftTop it starts there.
        SetTextAlign(dc, AlignmentOf(op.align));
        const std::wstring text = ToWide(op.text);
        TextOutW(dc, op.at.x, op.at.y, text.c_str(), static_cast<int>(text.size()));
    }
};

}  // namespace

GraphFonts::GraphFonts(int dpi) : dpi_(dpi)
{
    for (const GraphFont font : {GraphFont::Label, GraphFont::Date, GraphFont::TEC, GraphFont::Rate}) {
        fonts_[static_cast<int>(font)].Reset(Create(FontSpecOf(font, dpi)));
    }
}

HFONT GraphFonts::Create(const GraphFontSpec& font)
{
    // A width of 0 lets GDI choose one that suits the height. The temporary from ToWide lives
    // until the call has returned, so its c_str() is valid throughout.
    return CreateFontW(font.height, 0, font.escapement, 0, font.weight, FALSE, font.underline ? TRUE : FALSE, FALSE,
                       font.ansiCharacterSet ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, font.proofQuality ? PROOF_QUALITY : DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, ToWide(font.face).c_str());
}

GraphSize GdiTextMeasure::Measure(GraphFont font, const std::string& text) const
{
    const ScopedSelection selection(dc_, fonts_.Get(font));
    const std::wstring wide = ToWide(text);
    RECT area{};
    // DT_CALCRECT draws nothing and only grows the area to fit the text. DT_NOPREFIX counts "&" as
    // an ordinary character, as TextOutW draws it; without it the measured width would be too
    // small.
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return GraphSize{area.right - area.left, area.bottom - area.top};
}

void PaintGraphOperations(HDC dc, const GraphOperations& operations, const GraphFonts& fonts)
{
    // Transparent mode keeps text and the gaps of dotted lines from painting a background box over
    // what is already drawn.
    const int mode = SetBkMode(dc, TRANSPARENT);
    const UINT align = GetTextAlign(dc);
    const COLORREF colour = GetTextColor(dc);
    const OperationPainter painter{dc, fonts};
    for (const GraphOperation& operation : operations) {
        // The list's order is the drawing order: a later operation covers an earlier one.
        std::visit(painter, operation);
    }
    SetTextColor(dc, colour);
    SetTextAlign(dc, align);
    SetBkMode(dc, mode);
}

EraseCountGraphControl::~EraseCountGraphControl()
{
    Detach();
}

void EraseCountGraphControl::Attach(HWND control, GraphInputSource source, std::wstring heading)
{
    Detach();
    source_ = std::move(source);
    heading_ = std::move(heading);
    name_.clear();
    SetPropW(control, kControlProperty, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
    control_ = control;
}

void EraseCountGraphControl::Detach()
{
    if (control_ == nullptr) {
        return;
    }
    // The control may already be destroyed, and then there is nothing to restore. Otherwise the
    // steps of Attach are undone in reverse: the procedure first, then the property it looks up.
    if (IsWindow(control_)) {
        SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(control_, kControlProperty);
    }
    control_ = nullptr;
    previous_ = nullptr;
}

const GraphFonts& EraseCountGraphControl::Fonts()
{
    // Fonts are made at the first paint and again when the DPI differs, say 144 after 96. The
    // comparison uses graph_.Dpi(), so SetDpi has to come first; a rebuild ends references
    // returned earlier.
    if (!fonts_ || fonts_->Dpi() != graph_.Dpi()) {
        fonts_ = std::make_unique<GraphFonts>(graph_.Dpi());
    }
    return *fonts_;
}

void EraseCountGraphControl::Paint()
{
    const ScopedPaint paint(control_);
    const HDC dc = paint.Dc();
    if (dc == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(control_, &client);
    static const EraseCountGraphInput kNoInput;
    const EraseCountGraphInput& input = source_ ? source_() : kNoInput;
    // Read at every paint, so that the graph follows its window to a monitor of another DPI and
    // the user's change of the contrast shows at once.
    graph_.SetDpi(WindowDpi(control_));
    graph_.SetHighContrast(IsHighContrastOn());
    const GraphFonts& fonts = Fonts();
    const GdiTextMeasure measure(dc, fonts);
    PaintGraphOperations(dc, graph_.Paint(input, {client.left, client.top, client.right, client.bottom}, measure),
                         fonts);
    if (GetFocus() == control_) {
        // Around the plot: the control's own edge lies partly under the detail page.
        const GraphRect& plot = graph_.Plot();
        const int gap = MulDiv(kFocusGap, graph_.Dpi(), kPixelsPerInchAt100);
        const RECT focus{plot.left - gap, plot.top - gap, plot.right + gap, plot.bottom + gap};
        DrawFocusRect(dc, &focus);
    }
    Name(input);
}

// A screen reader reads a static control's window text as its name: the heading and what the
// TEC text says. Set only when it changed, since setting it repaints the control.
void EraseCountGraphControl::Name(const EraseCountGraphInput& input)
{
    const std::wstring summary = ToWide(GraphSummaryText(input));
    const std::wstring name = heading_.empty() ? summary : heading_ + L": " + summary;
    if (name != name_) {
        name_ = name;
        SetWindowTextW(control_, name.c_str());
    }
}

// The keys of erase_count_graph_keys.h; every other key goes on to the dialog manager's work.
bool EraseCountGraphControl::HandleKey(UINT message, WPARAM wParam)
{
    std::optional<GraphKeyCommand> command;
    if (message == WM_KEYDOWN) {
        command = GraphCommandOfKey(static_cast<unsigned>(wParam));
    } else if (message == WM_CHAR) {
        command = GraphCommandOfCharacter(static_cast<wchar_t>(wParam));
    }
    if (command && graph_.Command(*command)) {
        InvalidateRect(control_, nullptr, TRUE);
    }
    return command.has_value();
}

// The wheel's position comes in screen coordinates.
void EraseCountGraphControl::HandleWheel(WPARAM wParam, LPARAM lParam)
{
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(control_, &at);
    if (graph_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y)) {
        InvalidateRect(control_, nullptr, TRUE);
    }
}

// Mouse messages change the view and then go on to the control's own procedure.
void EraseCountGraphControl::HandleMouse(UINT message, WPARAM keys, LPARAM position)
{
    const int x = GET_X_LPARAM(position);
    const int y = GET_Y_LPARAM(position);
    bool repaint = false;
    switch (message) {
    case WM_LBUTTONDOWN:
        repaint = graph_.ButtonDown(GraphButton::Left, x, y, (keys & MK_RBUTTON) != 0);
        break;
    case WM_RBUTTONDOWN:
        repaint = graph_.ButtonDown(GraphButton::Right, x, y, (keys & MK_LBUTTON) != 0);
        break;
    case WM_MBUTTONDOWN:
        repaint = graph_.ButtonDown(GraphButton::Middle, x, y, false);
        break;
    case WM_MOUSEMOVE:
        repaint = graph_.MouseMove(x, y, (keys & MK_LBUTTON) != 0, (keys & MK_RBUTTON) != 0);
        break;
    default:
        break;
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        SetFocus(control_);  // a click takes the keyboard to the graph, as it does to other controls
    }
    if (repaint) {
        InvalidateRect(control_, nullptr, TRUE);
    }
}

// Returns true when the message is the graph's alone: a paint (failed or not), a key it takes,
// the wheel.
bool EraseCountGraphControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_PAINT) {
            Paint();
            return true;
        }
        if (message == kDpiChangedAfterParent || message == WM_SETFOCUS || message == WM_KILLFOCUS) {
            InvalidateRect(control_, nullptr, TRUE);  // the focus rectangle comes or goes
        }
        if (message == WM_KEYDOWN || message == WM_CHAR) {
            return HandleKey(message, wParam);
        }
        if (message == WM_MOUSEWHEEL) {
            HandleWheel(wParam, lParam);
            return true;
        }
        HandleMouse(message, wParam, lParam);
    } catch (const std::exception& error) {
        // Nothing may unwind through the system's code; the paint or the move is lost. A paint is
        // the graph's alone, failed or not: it does not go on to the static control.
        DebugLog() << "erase count graph: " << error.what() << std::endl;
    } catch (...) {
        DebugLog() << "erase count graph: message " << message << " failed" << std::endl;
    }
    return message == WM_PAINT;
}

LRESULT CALLBACK EraseCountGraphControl::Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<EraseCountGraphControl*>(GetPropW(control, kControlProperty));
    if (self == nullptr) {
        return DefWindowProcW(control, message, wParam, lParam);
    }
    const WNDPROC previous = self->previous_;
    if (message == WM_SETTEXT) {
        // The text is the graph's name alone: the static control would paint it over the graph
        // at once (Wine's does), so it is only stored.
        return DefWindowProcW(control, message, wParam, lParam);
    }
    if (message == WM_GETDLGCODE) {
        // The dialog manager leaves the arrows and characters to the graph; Tab, Enter and Esc
        // stay the window's.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    if (message == WM_NCDESTROY) {
        // The control goes: it gets its own procedure back for its last message.
        self->Detach();
    } else if (self->Handle(message, wParam, lParam)) {
        return 0;
    }
    return CallWindowProcW(previous, control, message, wParam, lParam);
}
