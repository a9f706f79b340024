// The monitor's windows and the optimiser on screens of 96 and 192 DPI (Wine takes the DPI from
// HKCU\Control Panel\Desktop LogPixels at each process's start; Wine 8 ignores the LogPixels of
// HKCU\Software\Wine\Fonts): every text fits its control at 96 (on every family's page, shown
// or not, in the settings and in the optimiser; the check itself is tested on cut labels), the
// pages keep their offsets and the erase count graph's margins are twice as wide at 192, and
// screenshots of the drive window, the settings dialog and the optimiser are left for a person
// to look at.
//
// At 192 DPI the dialogs grow with their font's average character width and height. The font is
// 8 points, 11 pixels at 96 DPI and 21 at 192, so the texts grow 1.91 times. The test prefix's
// stand-in for it (IPA P Gothic) rounds its width to 7 pixels at 96 and 12 at 192: the dialogs
// are 1.71 times as wide and the tightest labels of the templates wrap. No stand-in makes them
// exactly twice as wide and still fits every label at 96 (measured for Debian's Japanese fonts
// and Wine's Tahoma): a font whose width rounds to 6 and 12 pixels has letters as wide as that
// unit at 96, where the tightest labels then no longer fit; and no font's height doubles from 11
// to 21 pixels. The texts cut or wrapped at 192 are counted and printed, not failed: the
// templates' sizes are fixed.
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tools/automation/monitor_program.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// The DPI of the processes started in the scope; the former setting comes back at its end.
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD dpi)
    {
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        DWORD type = 0;
        DWORD size = sizeof former_;
        hadValue_ = RegQueryValueExW(key_, L"LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&former_), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD;
        Set(dpi);
    }
    ~ScopedLogPixels()
    {
        if (hadValue_) {
            Set(former_);
        } else {
            RegDeleteValueW(key_, L"LogPixels");
        }
        RegCloseKey(key_);
    }
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

private:
    void Set(DWORD dpi)
    {
        EXPECT_EQ(RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi),
                  ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
    DWORD former_ = 0;
    bool hadValue_ = false;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The room a control leaves its text: a check box or radio button loses its box and the gap.
int TextRoom(HWND control, int width, int dpi)
{
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool boxed = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                       type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    return ClassOf(control) == L"Button" && boxed ? width - MulDiv(16, dpi, 96) : width;
}

// The texts of a window that do not fit their controls.
struct TextCheck {
    int checked = 0;
    std::vector<std::string> unfit;  // "control ID "TEXT" needs W x H in W x H"
};

// Every static text, button and group box of the window and of its child dialogs, shown or
// hidden (the pages of the other families are hidden), measured in the dialogs' font at this
// DPI: wrapped where the control wraps, on one line otherwise. A text that needs more room than
// its control has is cut or wraps out of sight.
TextCheck CheckTexts(HWND window, int dpi)
{
    const HDC dc = GetDC(nullptr);
    const HFONT font = CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                   L"MS Shell Dlg 2");
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<HWND> controls;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&controls));
    TextCheck check;
    for (const HWND control : controls) {
        const std::wstring name = ClassOf(control);
        const std::wstring text = ReadText(control);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const LONG staticType = style & SS_TYPEMASK;
        const bool isStatic = name == L"Static" && (staticType <= SS_RIGHT || staticType == SS_SIMPLE ||
                                                   staticType == SS_LEFTNOWORDWRAP);
        if (text.empty() || (style & WS_VISIBLE) == 0 || (!isStatic && name != L"Button")) {
            continue;
        }
        RECT client{};
        GetClientRect(control, &client);
        const int room = TextRoom(control, client.right, dpi);
        RECT need{0, 0, room, 0};
        const bool wraps = isStatic && staticType <= SS_RIGHT;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
        ++check.checked;
        if (need.right > room || need.bottom > client.bottom) {
            check.unfit.push_back("control " + std::to_string(GetDlgCtrlID(control)) + " \"" + ToNarrow(text) +
                                  "\" needs " + std::to_string(need.right) + " x " + std::to_string(need.bottom) +
                                  " in " + std::to_string(room) + " x " + std::to_string(client.bottom));
        }
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return check;
}

// Texts cut at 96 DPI fail the test; at 192 they are counted and printed (the templates' sizes
// are fixed, and the stand-in font grows less than twice), and their sum printed by the test.
int ExpectTextsFit(HWND window, int dpi, const char* what)
{
    const TextCheck check = CheckTexts(window, dpi);
    EXPECT_GT(check.checked, 3) << what << ": texts checked";
    for (const std::string& unfit : check.unfit) {
        if (dpi == 96) {
            ADD_FAILURE() << what << " at 96 DPI: " << unfit;
        } else {
            std::printf("%s at %d DPI, cut or wrapped: %s\n", what, dpi, unfit.c_str());
        }
    }
    std::printf("%s at %d DPI: %zu of %d texts cut or wrapped\n", what, dpi, check.unfit.size(), check.checked);
    return static_cast<int>(check.unfit.size());
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

void Save(HWND window, const std::wstring& name)
{
    const fs::path shots = ToWindowsPath(CommandLineOption(L"shots"));
    fs::create_directories(shots);
    EXPECT_TRUE(SaveBmp(CaptureWindow(window), shots / name));
}

// The white plot's rectangle in the graph control's picture: the only white there.
RECT WhiteBounds(const Screenshot& shot)
{
    RECT bounds{shot.width, shot.height, 0, 0};
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.pixels[static_cast<std::size_t>(y) * shot.width + x] == 0xFFFFFF) {
                bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                              std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
            }
        }
    }
    return bounds;
}

RECT ClientRectIn(HWND parent, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CALLBACK TakeVisiblePage(HWND window, LPARAM context)
{
    wchar_t name[16] = {};
    if (IsWindowVisible(window) && GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

// The shown detail page sits 4 pixels from the left and 5 above its marker, at 96 DPI; twice as
// far at 192.
void ExpectPageAtItsMarker(HWND drive, int dpi)
{
    HWND page = nullptr;
    EnumChildWindows(drive, TakeVisiblePage, reinterpret_cast<LPARAM>(&page));
    ASSERT_NE(page, nullptr);
    const RECT pageRect = ClientRectIn(drive, page);
    const RECT marker = ClientRectIn(drive, GetDlgItem(drive, IDC_DRIVE_PAGE_AREA));
    EXPECT_EQ(pageRect.left, 4 * dpi / 96);
    EXPECT_EQ(pageRect.top, marker.top - 5 * dpi / 96);
}

struct DpiRun {
    int unfitTexts = 0;  // in every window opened
    SIZE window{};  // the drive window's client area
    SIZE graph{};
    RECT plot{};  // in the graph control
};

// Opens the drive window, the settings dialog and the optimiser of a monitor started at dpi.
DpiRun RunAt(int dpi)
{
    const ScopedLogPixels logPixels(static_cast<DWORD>(dpi));
    const std::wstring suffix = L"_" + std::to_wstring(dpi) + L".bmp";
    DpiRun run;
    MonitorProgram monitor(FreshTestFolder());
    // Every family's page exists with AllSSDs.
    monitor.SetIni(L"GeneralSetting", L"AllSSDs", L"1");
    if (!monitor.Start()) {
        return run;
    }
    PostNotifyIconCallback(monitor.MainWindow(), WM_LBUTTONDOWN);
    const HWND drive = WaitForVisibleDialog(monitor.Running(), L"QXMonitor");
    EXPECT_NE(drive, nullptr);
    if (drive != nullptr) {
        Sleep(300);
        const HWND graph = GetDlgItem(drive, IDC_DRIVE_GRAPH);
        run.window = ClientSize(drive);
        run.graph = ClientSize(graph);
        run.plot = WhiteBounds(CaptureWindow(graph));
        Save(drive, L"drive_window" + suffix);
        run.unfitTexts += ExpectTextsFit(drive, dpi, "drive window");
        ExpectPageAtItsMarker(drive, dpi);
        PressButton(drive, IDOK);
    }
    EXPECT_TRUE(monitor.ChooseFromMenu(MenuItem::kSettings));
    if (const HWND settings = WaitForVisibleDialog(monitor.Running(), kSettingsCaption)) {
        Save(settings, L"settings" + suffix);
        run.unfitTexts += ExpectTextsFit(settings, dpi, "settings");
        PressButton(settings, IDCANCEL);
    }
    EXPECT_TRUE(monitor.ChooseFromMenu(MenuItem::kOptimizer));
    if (const HWND warning = WaitForMessageBox(monitor.Running(), kAlertCaption)) {
        PostButtonPress(warning, IDNO);
        if (const HWND optimizer = WaitForVisibleDialog(monitor.Running(), kOptimizerCaption)) {
            Sleep(300);
            Save(optimizer, L"optimizer" + suffix);
            run.unfitTexts += ExpectTextsFit(optimizer, dpi, "optimiser");
            PressButton(optimizer, IDCANCEL);
            WaitUntil([optimizer] { return !IsWindow(optimizer); });
        }
    }
    EXPECT_EQ(monitor.Exit(), 0u);
    return run;
}

TEST(MonitorOnHighDpi, TextsFitAndTheGraphIsTwiceTheSizeAt192Dpi)
{
    const ScopedWindowsVersion version(L"win7");
    const auto backup = std::make_unique<ValueBackup>();
    WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
               std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
    const DpiRun normal = RunAt(96);
    const DpiRun high = RunAt(192);
    ASSERT_GT(normal.graph.cx, 0);
    std::printf("texts cut or wrapped: %d at 96 DPI, %d at 192 DPI\n", normal.unfitTexts, high.unfitTexts);
    // The control grows with its dialog.
    EXPECT_NEAR(static_cast<double>(high.graph.cx) / normal.graph.cx,
                static_cast<double>(high.window.cx) / normal.window.cx, 0.02);
    EXPECT_GT(high.graph.cx, normal.graph.cx * 3 / 2);
    // The margins around the plot are twice as wide (the left one holds the value labels, which
    // are twice as wide too).
    std::printf("plot at 96 DPI [%ld, %ld, %ld, %ld) of %ld x %ld, at 192 [%ld, %ld, %ld, %ld) of %ld x %ld\n",
                normal.plot.left, normal.plot.top, normal.plot.right, normal.plot.bottom, normal.graph.cx,
                normal.graph.cy, high.plot.left, high.plot.top, high.plot.right, high.plot.bottom, high.graph.cx,
                high.graph.cy);
    EXPECT_NEAR(high.plot.top, 2 * normal.plot.top, 1);
    EXPECT_NEAR(high.graph.cx - high.plot.right, 2 * (normal.graph.cx - normal.plot.right), 1);
    EXPECT_NEAR(high.graph.cy - high.plot.bottom, 2 * (normal.graph.cy - normal.plot.bottom), 1);
    EXPECT_NEAR(high.plot.left, 2 * normal.plot.left, 4);
}

// The check itself: a label and a check box too narrow for their texts are found, a label with
// room is not.
TEST(TextFitCheck, FindsTheTextsTheirControlsCut)
{
    const HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const auto add = [window](const wchar_t* type, const wchar_t* text, DWORD style, int id, int width, int height) {
        CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    add(L"Static", L"Serial Number", SS_LEFT, 1, 30, 13);
    add(L"Static", L"Serial Number", SS_LEFT, 2, 200, 13);
    add(L"Static", L"Serial Number", SS_LEFTNOWORDWRAP, 3, 30, 13);
    add(L"Button", L"Hide the Serial Number", BS_AUTOCHECKBOX, 4, 60, 13);
    add(L"Button", L"OK", BS_PUSHBUTTON, 5, 75, 23);
    const TextCheck check = CheckTexts(window, 96);
    DestroyWindow(window);
    EXPECT_EQ(check.checked, 5);
    ASSERT_EQ(check.unfit.size(), 3u);
    EXPECT_EQ(check.unfit[0].rfind("control 1 ", 0), 0u) << check.unfit[0];
    EXPECT_EQ(check.unfit[1].rfind("control 3 ", 0), 0u) << check.unfit[1];
    EXPECT_EQ(check.unfit[2].rfind("control 4 ", 0), 0u) << check.unfit[2];
}

}  // namespace
