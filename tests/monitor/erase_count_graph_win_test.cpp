// The erase count graph in the drive window under Wine: what a person sees of each drive's
// prepared history (screenshots are left for a person to look at), and panning, zooming and
// resetting with the mouse through the control's messages.
#include "monitor/erase_count_graph_win.h"
#include "monitor/high_contrast_win.h"
#include "tools/automation/clipboard_text.h"
#include "resources/resource.h"
#include "tests/monitor/drive_window_fixture.h"
#include "tools/automation/bmp_file.h"
#include "tools/automation/screenshot.h"
#include "tools/automation/test_arguments.h"
#include "util/debug_capture.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Paints the graph, captures it and counts pixels of exact colours to tell which parts were drawn,
// and compares the view's origin and span before and after mouse, wheel and key messages. The
// fixture shows the window first; Shot then settles any waiting paint before each capture, which
// matters because some changes take effect only at the next paint. Colours are compared as
// 0xRRGGBB, so (103, 186, 195) becomes 0x67BAC3. The last test does without the drive window and
// attaches the graph to a bare static control.
std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
}

size_t CountOf(const Screenshot& shot, std::uint32_t colour)
{
    // An exact match: a pixel blended with its surroundings does not count, so the tests ask for a
    // modest least number and not for an exact one.
    return CountPixels(shot, [colour](std::uint32_t pixel) { return pixel == colour; });
}

void Save(const Screenshot& shot, const wchar_t* name)
{
    const fs::path folder = ToWindowsPath(CommandLineOption(L"shots"));
    // Without a folder on the command line nothing is saved, and the checks run just the same.
    if (folder.empty()) {
        return;
    }
    fs::create_directories(folder);
    EXPECT_TRUE(SaveBmp(shot, folder / name));
}

class GraphInTheWindow : public DriveWindowTest {
protected:
    void SetUp() override
    {
        DriveWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Going on from here
        // would use a window that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        driveWindow_->Show();
        PumpMessages(200);
        graph_ = Item(IDC_DRIVE_GRAPH);
    }

    Screenshot Shot()
    {
        // Paints what is invalid at once; the messages that wait are then handled before the
        // picture is taken.
        UpdateWindow(graph_);
        PumpMessages(100);
        return CaptureWindow(graph_);
    }

    void Mouse(UINT message, WPARAM keys, int x, int y)
    {
        // Sent straight to the control in its client coordinates, so the real cursor and whatever
        // lies over the window play no part.
        SendMessageW(graph_, message, keys, MAKELPARAM(x, y));
        UpdateWindow(graph_);
    }

    static HWND FocusOf() { return GetFocus(); }

    HWND graph_ = nullptr;
};

TEST_F(GraphInTheWindow, EachDrivesHistoryLinesPresentAndLegend)
{
    for (const int drive : {0, 1}) {
        SelectDrive(drive);
        const Screenshot shot = Shot();
        ASSERT_GT(shot.width, 0);
        Save(shot, drive == 0 ? L"graph_barefoot.bmp" : L"graph_jmf602.bmp");
        Save(CaptureWindow(window_), drive == 0 ? L"window_barefoot.bmp" : L"window_jmf602.bmp");
        // At least a third of all the pixels must be plain white, which labels and lines alone
        // could not reach.
        EXPECT_GT(CountOf(shot, Pixel(255, 255, 255)), static_cast<size_t>(shot.width * shot.height / 3))
            << "the white plot";
        EXPECT_GT(CountOf(shot, Pixel(0, 255, 0)), 20u) << "average points used by the estimate";
        EXPECT_GT(CountOf(shot, Pixel(255, 0, 0)), 20u) << "maximum points";
        EXPECT_GT(CountOf(shot, Pixel(128, 255, 128)), 20u) << "the average line";
        EXPECT_GT(CountOf(shot, Pixel(255, 128, 128)), 20u) << "the maximum line";
        EXPECT_GT(CountOf(shot, Pixel(103, 186, 195)), 10u) << "the present time";
        EXPECT_GT(CountPixels(shot, IsDark), 500u) << "labels and the TEC text";
    }
}

TEST_F(GraphInTheWindow, DragPansRightDragZoomsMiddleButtonFitsAgain)
{
    CEraseCountGraph& graph = driveWindow_->Graph();
    const GraphView fitted = graph.View();
    const GraphRect plot = graph.Plot();
    RECT client{};
    GetClientRect(graph_, &client);
    EXPECT_EQ(plot.left, 36);
    // With 36 pixels at the left, 40 in all leaves 4 at the right.
    EXPECT_EQ(plot.Width(), client.right - 40);
    EXPECT_EQ(plot.Height(), client.bottom - 62);
    // With a span of 0 a drag would move nothing, and the expectations below would hold without
    // testing anything.
    ASSERT_GT(fitted.xSpan, 0);
    const int x = plot.left + plot.Width() / 2;
    const int y = plot.top + plot.Height() / 2;

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, x + 40, y - 20);
    // The picture follows the mouse, so dragging right lowers the origin by the width of 40
    // pixels, but not below 0. With a plot 400 pixels wide and a span of 100 this is 100 / 400 *
    // 40 = 10.
    EXPECT_DOUBLE_EQ(graph.View().xOrigin, std::max(0.0, fitted.xOrigin - fitted.xSpan / plot.Width() * 40));
    EXPECT_DOUBLE_EQ(graph.View().yOrigin, std::max(0.0, fitted.yOrigin - fitted.ySpan / plot.Height() * 20));
    Mouse(WM_LBUTTONUP, 0, x + 40, y - 20);
    const Screenshot panned = Shot();
    Save(panned, L"graph_panned.bmp");

    // The pan has moved the view, so the zoom is measured from here and not from the fitted view.
    const GraphView before = graph.View();
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, x - 40, y);
    // By the same numbers, 40 pixels to the left widen a span of 100 to 110.
    EXPECT_DOUBLE_EQ(graph.View().xSpan, before.xSpan + before.xSpan / plot.Width() * 40) << "left widens";
    Mouse(WM_RBUTTONUP, 0, x - 40, y);

    Mouse(WM_MBUTTONDOWN, MK_MBUTTON, x, y);
    // The click alone does not give the new view; the paint made for this picture does.
    Shot();
    EXPECT_EQ(graph.View().xOrigin, fitted.xOrigin) << "fitted again at the next paint";
    EXPECT_EQ(graph.View().xSpan, fitted.xSpan);
    EXPECT_EQ(graph.View().yOrigin, fitted.yOrigin);
}

TEST_F(GraphInTheWindow, OtherMessagesGoOnToTheStaticControl)
{
    SetWindowTextW(graph_, L"graph");
    wchar_t text[16] = {};
    GetWindowTextW(graph_, text, 16);
    EXPECT_STREQ(text, L"graph");
    wchar_t name[16] = {};
    GetClassNameW(graph_, name, 16);
    // The graph takes over the control's messages but not its class, so the control is still a
    // static one to the system.
    EXPECT_STREQ(name, L"Static");
}

// Keys through the window's own keyboard path, as the message loop hands them on: the graph
// answers for the arrows and characters, Home fits again, the wheel over the graph zooms it
// whichever control has the focus, and Ctrl+C copies as Copy does.
TEST_F(GraphInTheWindow, KeysAndTheWheelThroughTheWindowsKeyboardPath)
{
    CEraseCountGraph& graph = driveWindow_->Graph();
    // Painted once so that the view has been fitted before it is noted.
    Shot();
    const GraphView fitted = graph.View();
    ASSERT_GT(fitted.xSpan, 0);
    EXPECT_EQ(SendMessageW(graph_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    const auto deliver = [this](HWND to, UINT message, WPARAM wParam, LPARAM lParam = 0) {
        MSG msg{to, message, wParam, lParam, GetTickCount(), {}};
        // The same order as in a message loop: the window may take the message first, and only one
        // it leaves is translated and dispatched. Dispatching a message already taken would act on
        // it twice.
        if (!driveWindow_->HandleKeyboard(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Shot();
    };
    SetFocus(graph_);
    deliver(graph_, WM_KEYDOWN, VK_LEFT);
    // An arrow key moves the view by a tenth of its span, and not below 0.
    EXPECT_DOUBLE_EQ(graph.View().xOrigin, std::max(0.0, fitted.xOrigin - fitted.xSpan / 10));
    deliver(graph_, WM_CHAR, L'+');
    EXPECT_DOUBLE_EQ(graph.View().xSpan, fitted.xSpan * 0.8);
    deliver(graph_, WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(graph.View().xOrigin, fitted.xOrigin);
    EXPECT_EQ(graph.View().xSpan, fitted.xSpan);
    EXPECT_EQ(FocusOf(), graph_) << "the keys stayed with the graph";

    const HWND list = Item(IDC_DRIVE_LIST);
    SetFocus(list);
    RECT area{};
    GetWindowRect(graph_, &area);
    // The wheel message carries screen coordinates, unlike the other mouse messages, so the centre
    // of the window rectangle is used without conversion.
    const LPARAM overGraph = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // The high word is the turn of the wheel, here one notch forward, and the low word says that
    // no key or button is down.
    deliver(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), overGraph);
    EXPECT_DOUBLE_EQ(graph.View().xSpan, fitted.xSpan * 0.8) << "the wheel over the graph zooms it";
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0) << "and leaves the drive list alone";

    ASSERT_TRUE(WriteClipboardText(L"before"));
    const BYTE released[256] = {};
    BYTE control[256] = {};
    // The high bit of a key's entry marks it as held down.
    control[VK_CONTROL] = 0x80;
    SetKeyboardState(control);
    deliver(list, WM_KEYDOWN, 'C');
    // Releases Ctrl again, or later key messages on this thread would be taken as Ctrl
    // combinations.
    SetKeyboardState(const_cast<BYTE*>(released));
    EXPECT_EQ(ReadClipboardText().value_or(L"").rfind(L"-------QXMonitor", 0), 0u) << "Ctrl+C copies the report";
}

TEST_F(GraphInTheWindow, ItsNameIsItsLabelAndTheTecText)
{
    // Painted first, so that the name is read after the graph has worked out its TEC text.
    Shot();
    EXPECT_EQ(GetWindowTextLengthW(graph_) > 0, true);
    wchar_t name[256] = {};
    GetWindowTextW(graph_, name, 256);
    EXPECT_EQ(std::wstring(name).rfind(L"Graph: TEC: ", 0), 0u) << name;
    EXPECT_NE(std::wstring(name).find(L"GB/day"), std::wstring::npos) << name;
    EXPECT_NE(GetWindowLongW(graph_, GWL_STYLE) & WS_TABSTOP, 0);
}

// System colours of a scheme no normal paint uses, set for the test's time and then put back (the
// change is seen by every program of the session).
class ScopedSystemColours {
public:
    // The present colours are read before the scheme is set; the other way round the destructor
    // would put back the scheme itself.
    ScopedSystemColours()
    {
        for (std::size_t i = 0; i < std::size(kIndexes); ++i) {
            former_[i] = GetSysColor(kIndexes[i]);
        }
        SetSysColors(static_cast<int>(std::size(kIndexes)), kIndexes, kScheme);
    }
    ~ScopedSystemColours() { SetSysColors(static_cast<int>(std::size(kIndexes)), kIndexes, former_); }
    // A copy would put the colours back a second time, perhaps in the middle of another test.
    ScopedSystemColours(const ScopedSystemColours&) = delete;
    ScopedSystemColours& operator=(const ScopedSystemColours&) = delete;

    static constexpr INT kIndexes[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW,  COLOR_WINDOWTEXT,
                                       COLOR_HIGHLIGHT, COLOR_GRAYTEXT, COLOR_HOTLIGHT};
    // Goes entry by entry with kIndexes, and the test picks colours by position: 2 is the window
    // colour, 4 the highlight. A change in one list needs the same change in the other.
    static constexpr COLORREF kScheme[] = {RGB(32, 0, 32),    RGB(240, 240, 240), RGB(16, 16, 48), RGB(255, 255, 200),
                                           RGB(26, 235, 255), RGB(63, 242, 63),   RGB(255, 255, 0)};

private:
    COLORREF former_[std::size(kIndexes)] = {};
};

std::uint32_t PixelOf(COLORREF colour)
{
    // A COLORREF has red in its lowest byte and a captured pixel has blue there: RGB(26, 235, 255)
    // is 0xFFEB1A as a COLORREF but 0x1AEBFF as a pixel.
    return Pixel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Wine 8 answers SPI_GETHIGHCONTRAST with "off" whatever the registry says and refuses
// SPI_SETHIGHCONTRAST, so the mode is set through the graph's seam; the colours are the system's.
TEST_F(GraphInTheWindow, HighContrastTakesTheSystemColours)
{
    SelectDrive(0);
    const ScopedSystemColours scheme;
    OverrideHighContrast(true);
    // Sent by hand once both the colours and the mode are set, so that the window takes up the two
    // together before the picture.
    SendMessageW(window_, WM_SYSCOLORCHANGE, 0, 0);
    const Screenshot shot = Shot();
    // Taken back right after the picture, before an ASSERT can leave the test with the mode still
    // on for the tests that follow.
    OverrideHighContrast(std::nullopt);
    Save(shot, L"graph_high_contrast.bmp");
    ASSERT_GT(shot.width, 0);
    const auto scheme_pixels = [&shot](int entry) { return CountOf(shot, PixelOf(ScopedSystemColours::kScheme[entry])); };
    EXPECT_GT(scheme_pixels(2), static_cast<size_t>(shot.width * shot.height / 3)) << "the plot in the window colour";
    EXPECT_GT(scheme_pixels(0), 1000u) << "the button face around it";
    EXPECT_GT(scheme_pixels(3), 20u) << "the average's points and line, the legend's text";
    EXPECT_GT(scheme_pixels(4), 20u) << "the maximum's points and line";
    EXPECT_GT(scheme_pixels(5), 20u) << "the grid and the points left out";
    EXPECT_GT(scheme_pixels(6), 10u) << "the present time";
    // The graph's ordinary colours, none of which is in the scheme, so a single pixel of one means
    // that some part was still drawn in its usual colour.
    for (const std::uint32_t own : {Pixel(255, 255, 255), Pixel(0, 255, 0), Pixel(255, 0, 0), Pixel(128, 255, 128),
                                    Pixel(255, 128, 128), Pixel(103, 186, 195), Pixel(128, 128, 128)}) {
        EXPECT_EQ(CountOf(shot, own), 0u) << std::hex << own << ": a colour of the graph's own";
    }
}

// A paint that fails (here its input) is lost, but stays the graph's: the control is validated,
// so no WM_PAINT follows, and the static control's own text is not drawn in its place.
TEST(GraphControl, AFailedPaintValidatesTheControlAndDrawsNothingElse)
{
    // Topmost, so that no other window covers it in the capture, and with a text of its own that
    // would show if the static control painted.
    const HWND control = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"STATIC TEXT", WS_POPUP | WS_VISIBLE, 0, 0, 240,
                                         120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    EraseCountGraphControl graph;
    // The callback throws each time it is asked for the input, so every paint of this graph fails.
    graph.Attach(control, []() -> const EraseCountGraphInput& { throw std::runtime_error("no input"); });
    ScopedDebugCapture capture;
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    PumpMessages(200);
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(control, &left, FALSE));
    // Windows sends WM_PAINT again for as long as a part of the window is invalid. An unvalidated
    // control would have written many such lines while the messages were pumped.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"erase count graph: no input\n"}) << "one paint, one line";
    EXPECT_EQ(CountColours(CaptureWindow(control)), 1u) << "nothing of the static control drawn";
    // The control goes first, while the graph attached to it still exists to receive its last
    // messages.
    DestroyWindow(control);
}

}  // namespace
