// The drive window under Wine: the drive list, the pages of both families, Update, the serial
// switch, the tooltips, OK with the settings file, and Copy with the clipboard.
#include "analysis/erase_count_graph.h"
#include "analysis/erase_count_graph_input.h"
#include "monitor/drive_list_text.h"
#include "monitor/drive_report.h"
#include "monitor/drive_window_tooltips_win.h"
#include "monitor/estimate_working_text.h"
#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "tests/monitor/drive_window_fixture.h"
#include "util/localized_resource_win.h"
#include "util/text_convert.h"
#include "util/ui_language.h"

#include <gmock/gmock.h>

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <thread>

namespace {

using testing::HasSubstr;
using testing::Not;

// Works a real dialog by window messages on the test's own thread, then reads back what its
// controls, pages, tooltips, settings file and clipboard hold. Many tests note a drive's read
// count first, act, and compare, so a refresh too many or too few fails as surely as a wrong text.
// Drive and page indexes run crosswise: drive index 0 is the Barefoot drive on page 1, drive index
// 1 the JMF602 drive on page 0. The helpers between the tests find a page's tooltip control, rest
// the mouse on a tool, and read or fill the clipboard.
constexpr wchar_t kBarefootSerial[] = L"SIMBF0911A00012345";
constexpr wchar_t kJmfSerial[] = L"SIMJM0806B00005678";
constexpr wchar_t kMasked[] = L"**********";

TEST_F(DriveWindowTest, CreatedHiddenWithTheDrivesListedAndTheFirstShown)
{
    EXPECT_FALSE(IsWindowVisible(window_));
    const HWND list = Item(IDC_DRIVE_LIST);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 2);
    // CB_GETLBTEXT is told no buffer size, so the buffer must be longer than the longest entry.
    wchar_t text[128] = {};
    SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"SIMDRIVE BF 64GB (Drive #1, 64.0GB)");
    SendMessageW(list, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"SIMDRIVE JM 32GB (Drive #2, 32.0GB)");
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(driveWindow_->SelectedDrive(), 0);

    ASSERT_NE(Page(0), nullptr);
    ASSERT_NE(Page(1), nullptr);
    // Shown looks at the page's own WS_VISIBLE style. IsWindowVisible would be false for both
    // pages here, because their parent is still hidden.
    EXPECT_TRUE(Shown(Page(1))) << "drive #1 is a Barefoot drive";
    EXPECT_FALSE(Shown(Page(0)));
    EXPECT_EQ(PageText(1, IDC_BAREFOOT_SERIAL), kBarefootSerial);

    // Both pages sit 4 pixels from the left, 5 pixels above the mark of control 1002.
    RECT mark{};
    GetWindowRect(Item(IDC_DRIVE_PAGE_AREA), &mark);
    // GetWindowRect answers in screen coordinates, while the expected 4 and 5 pixels count within
    // the drive window, so each corner is converted first.
    POINT corner{mark.left, mark.top};
    ScreenToClient(window_, &corner);
    for (std::size_t page = 0; page < 2; ++page) {
        RECT area{};
        GetWindowRect(Page(page), &area);
        POINT at{area.left, area.top};
        ScreenToClient(window_, &at);
        EXPECT_EQ(at.x, 4);
        EXPECT_EQ(at.y, corner.y - 5);
    }
    // Creating the window reads each drive twice, so the base is the count from before the window
    // existed.
    EXPECT_EQ(Reads(1), readsBeforeWindow_ + 2) << "one refresh per update at the start";
    EXPECT_EQ(Reads(2), readsBeforeWindow_ + 2);
}

// The window opens on the drive whose history shows the most, not on the list's first entry.
class DriveWindowLongerSecondHistoryTest : public DriveWindowTest {
protected:
    // The fixture's constructor runs before SetUp, which is where the histories get prepared;
    // setting the rows any later would have no effect. With 3 rows against 40 the second drive has
    // the longer history.
    DriveWindowLongerSecondHistoryTest() { historyRows_ = {3, 40}; }
};

TEST_F(DriveWindowLongerSecondHistoryTest, OpensOnTheDriveWithTheLongestHistory)
{
    EXPECT_EQ(SendMessageW(Item(IDC_DRIVE_LIST), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(driveWindow_->SelectedDrive(), 1);
    EXPECT_TRUE(Shown(Page(0))) << "drive #2 is a JMF602 drive";
    EXPECT_FALSE(Shown(Page(1)));
    // The same two reads as when the window opens on the first drive.
    EXPECT_EQ(Reads(2), readsBeforeWindow_ + 2) << "choosing the drive reads nothing more";
}

// After the system has scaled the window to another DPI, the pages go back to their marker.
TEST_F(DriveWindowTest, ADpiChangePlacesThePagesAtTheirMarkerAgain)
{
    RECT marker{};
    GetWindowRect(Item(IDC_DRIVE_PAGE_AREA), &marker);
    // Taken as two points, the rectangle's corners are both converted to the window's client
    // coordinates, the same measure used for the placed pages below.
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&marker), 2);
    for (const std::size_t page : {0u, 1u}) {
        // Moves both pages to (40, 10) first. Had they stayed in place, the test would pass even
        // if the message did nothing.
        SetWindowPos(Page(page), nullptr, 40, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window{};
    GetWindowRect(window_, &window);
    // The lParam of this message points to the suggested window rectangle, here the present one.
    // It is a local variable, so the message is sent and handled before the call returns, not
    // posted.
    SendMessageW(window_, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&window));
    PumpMessages(100);
    for (const std::size_t page : {0u, 1u}) {
        RECT placed{};
        GetWindowRect(Page(page), &placed);
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, 4) << page;
        EXPECT_EQ(placed.top, marker.top - 5) << page;
    }
}

TEST_F(DriveWindowTest, ShowingRefreshesOnceAndBringsTheWindowUp)
{
    // Counted after creation, so the reads made at the start are left out of the comparison.
    const unsigned before = Reads(1);
    driveWindow_->Show();
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(window_));
    EXPECT_EQ(Reads(1), before + 1);
    EXPECT_EQ(Reads(2), before + 1);
    const CSSDStatus& raw = *Statuses()[0]->GetSSDStatus();
    std::wstring shown = PageText(1, IDC_BAREFOOT_AVERAGE_ERASE);
    // Only the digits are kept, so that a shown 1,234 compares equal to the plain 1234 whatever
    // separator the locale puts in.
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](wchar_t c) { return !std::iswdigit(c); }), shown.end());
    EXPECT_EQ(shown, std::to_wstring(raw.AverageEraseCount())) << "grouped as the user's locale groups";

    Click(IDOK);
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(Reads(1), before + 1) << "hiding reads nothing";
    driveWindow_->Show();
    PumpMessages();
    EXPECT_EQ(Reads(1), before + 2);
    SendMessageW(window_, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(window_)) << "the close box only hides";
    // Closing must leave the window handle alive, as Show brings up the same window again.
    EXPECT_TRUE(IsWindow(window_));
}

TEST_F(DriveWindowTest, EachDriveShowsTheGraphAndPageOfItsFamily)
{
    // Drive index 0 is already shown at the start, so the test goes to the other drive first and
    // then back; that way both pages are seen to appear and to give way.
    SelectDrive(1);
    EXPECT_EQ(driveWindow_->SelectedDrive(), 1);
    EXPECT_TRUE(Shown(Page(0)));
    EXPECT_FALSE(Shown(Page(1)));
    EXPECT_EQ(PageText(0, IDC_JMF_SERIAL), kJmfSerial);
    EXPECT_EQ(PageText(0, IDC_JMF_FLASH_ID), L"0xEC 0xD7 0x55 0xB6 0x78 0x00 0x00");
    EXPECT_EQ(PageText(0, IDC_JMF_CHANNELS), L"4");
    EXPECT_EQ(PageText(0, IDC_JMF_BANKS), L"2");
    EXPECT_EQ(PageText(0, IDC_JMF_FIRMWARE_DATE), L"08/05/12");

    SelectDrive(0);
    EXPECT_EQ(driveWindow_->SelectedDrive(), 0);
    EXPECT_TRUE(Shown(Page(1)));
    EXPECT_FALSE(Shown(Page(0)));
    EXPECT_EQ(PageText(1, IDC_BAREFOOT_FIRMWARE), L"1.30");
    EXPECT_EQ(PageText(1, IDC_BAREFOOT_MAX_PE_SPEC), L"10,000") << "grouped by the user's locale";
}

TEST_F(DriveWindowTest, UpdateReadsTheDrivesAndShowsTheNewValues)
{
    const unsigned before = Reads(1);
    // Kept as the page shows it, since the test is about the text on the page and not only the
    // read count.
    const std::wstring written = PageText(1, IDC_BAREFOOT_SECTORS_WRITTEN);
    Click(IDC_DRIVE_UPDATE);
    EXPECT_EQ(Reads(1), before + 1);
    EXPECT_EQ(Reads(2), before + 1);
    EXPECT_NE(PageText(1, IDC_BAREFOOT_SECTORS_WRITTEN), written) << "every read adds sectors written";
}

TEST_F(DriveWindowTest, HidingTheSerialNumberUpdatesAtOnce)
{
    const unsigned before = Reads(1);
    Click(IDC_DRIVE_HIDE_SERIAL);
    EXPECT_EQ(IsDlgButtonChecked(window_, IDC_DRIVE_HIDE_SERIAL), BST_CHECKED);
    EXPECT_EQ(Reads(1), before + 1);
    EXPECT_EQ(PageText(1, IDC_BAREFOOT_SERIAL), kMasked);
    // One switch rules both pages: it was set while the Barefoot page was up, and the other
    // drive's serial is masked too.
    SelectDrive(1);
    EXPECT_EQ(PageText(0, IDC_JMF_SERIAL), kMasked);
    Click(IDC_DRIVE_HIDE_SERIAL);
    // The second click unmasks the page that is up now, without choosing the drive again.
    EXPECT_EQ(PageText(0, IDC_JMF_SERIAL), kJmfSerial);
}

// Carries the page to look for into the window enumeration and the tooltip found back out, through
// the callback's one LPARAM.
struct TooltipSearch {
    HWND page;
    HWND found;
};

// Called for each top-level window of the thread. TRUE goes on to the next window, and FALSE ends
// the enumeration once the tooltip is found.
BOOL CALLBACK TakeTooltipOfPage(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<TooltipSearch*>(context);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != TOOLTIPS_CLASSW) {
        return TRUE;
    }
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    // The first tool is enough to tell whose tooltip this is, since every tool of a page's tooltip
    // names that page as its window. Only hwnd is wanted, so no text buffer is given.
    if (SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info)) && info.hwnd == search->page) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The tooltip control of the page's tools. (A pop-up made with a child window as its owner is
// owned by the child's top-level window, here the drive window.)
HWND TooltipOf(HWND page)
{
    TooltipSearch search{page, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), TakeTooltipOfPage, reinterpret_cast<LPARAM>(&search));
    // Still null when no tooltip of this thread has a tool on the page; callers that need one
    // check for that.
    return search.found;
}

std::wstring LoadText(int id)
{
    return LoadLocalizedString(GetModuleHandleW(nullptr), static_cast<UINT>(id), 1000);
}

TEST_F(DriveWindowTest, EveryListedControlHasItsTooltipTool)
{
    // In page order, JMF602 before Barefoot, to match the index given to Page. The tool counts
    // below follow the same order.
    const std::vector<PageTooltip>* tables[] = {&JmfPageTooltips(), &BarefootPageTooltips()};
    const std::size_t tools[] = {36, 40};
    for (std::size_t page = 0; page < 2; ++page) {
        const HWND tooltip = TooltipOf(Page(page));
        ASSERT_NE(tooltip, nullptr) << page;
        EXPECT_EQ(GetWindow(tooltip, GW_OWNER), window_);
        EXPECT_NE(GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON, 0);
        EXPECT_NE(GetWindowLongW(tooltip, GWL_STYLE) & TTS_ALWAYSTIP, 0);
        EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 200);
        // 1200000 is more than 16 bits hold: 1200000 - 18 * 65536 = 20352 is what comes back.
        EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1200000 & 0xFFFF)
            << "the control keeps the low 16 bits";
        ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(tools[page]));
        // Runs on through all entries of a page's table and is never set back within it. The tools
        // must therefore have been added in the table's order, one for each control, even where
        // several controls share a text.
        UINT index = 0;
        for (const PageTooltip& entry : *tables[page]) {
            for (const int control : entry.controls) {
                wchar_t text[1000] = {};
                TOOLINFOW info{};
                info.cbSize = sizeof info;
                // The control copies the tool's text into this buffer, so it has to be set before
                // each request.
                info.lpszText = text;
                ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, index++, reinterpret_cast<LPARAM>(&info)));
                EXPECT_EQ(info.hwnd, Page(page));
                // With this flag the tooltip watches the page's mouse messages by itself, and the
                // page need not relay them.
                EXPECT_NE(info.uFlags & TTF_SUBCLASS, 0u);
                EXPECT_EQ(std::wstring(text), LoadText(entry.text)) << control;
                RECT area{};
                GetWindowRect(GetDlgItem(Page(page), control), &area);
                // A tool's rectangle is in client coordinates of the window that owns the tool, so
                // the control's screen rectangle is converted to the page before the two are
                // compared.
                MapWindowPoints(HWND_DESKTOP, Page(page), reinterpret_cast<POINT*>(&area), 2);
                EXPECT_TRUE(EqualRect(&area, &info.rect)) << control;
            }
        }
    }
    EXPECT_EQ(LoadText(IDS_TIP_SERIAL), L"Serial Number: 製品のシリアルナンバーです。");
}

// Rests the mouse on the page's control as a user would and tells whether a tooltip comes up.
// (Every move over a tool starts the tooltip's wait again, so the mouse moves once and rests.)
bool TooltipAppearsOver(HWND page, int control)
{
    RECT area{};
    GetWindowRect(GetDlgItem(page, control), &area);
    const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    // The real cursor is moved as well as the message sent, so that the cursor's position and the
    // message agree while the tooltip waits.
    SetCursorPos(centre.x, centre.y);
    POINT client = centre;
    // WM_MOUSEMOVE carries client coordinates, unlike SetCursorPos, which takes screen
    // coordinates.
    ScreenToClient(page, &client);
    const HWND tooltip = TooltipOf(page);
    SendMessageW(page, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    bool shown = false;
    // At most 25 * 50 = 1250 ms, over twice the wait; a tip that comes up ends the loop early,
    // while a missing one costs the full time.
    for (int i = 0; i < 25 && !shown; ++i) {  // the wait is half a second
        PumpMessages(50);
        shown = IsWindowVisible(tooltip) != FALSE;
    }
    // Away from the page again, so that the next try starts afresh.
    SetCursorPos(0, 0);
    // (-1, -1) lies outside the page's client area and so over none of its controls.
    SendMessageW(page, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    PumpMessages(100);
    return shown;
}

TEST_F(DriveWindowTest, TooltipsFollowTheSwitch)
{
    driveWindow_->Show();
    PumpMessages(200);
    // Seeing a tip here first shows that the helper can detect one; without it the two false
    // results below would prove little.
    EXPECT_TRUE(TooltipAppearsOver(Page(1), IDC_BAREFOOT_SERIAL_LABEL));
    Click(IDC_DRIVE_DISABLE_TOOLTIPS);
    EXPECT_FALSE(TooltipAppearsOver(Page(1), IDC_BAREFOOT_SERIAL_LABEL));
    // The switch was set with the other page up, so this checks that it also reached the page that
    // was hidden then.
    SelectDrive(1);
    EXPECT_FALSE(TooltipAppearsOver(Page(0), IDC_JMF_FLASH_ID)) << "every page's tooltip is off";
    Click(IDC_DRIVE_DISABLE_TOOLTIPS);
    EXPECT_TRUE(TooltipAppearsOver(Page(0), IDC_JMF_FLASH_ID));
}

// The one tool of the graph heading's tooltip and its text.
struct HeadingTool {
    // Stays false unless the tooltip has exactly one tool and that tool could be read; the other
    // members mean something only when it is true.
    bool found = false;
    HWND window = nullptr;
    RECT area{};
    std::wstring text;
};

HeadingTool HeadingToolOf(HWND tooltip)
{
    HeadingTool tool;
    // Room for the tip's text, which the control writes through the pointer in info. The string
    // must outlive the message below.
    std::wstring text(2000, L'\0');
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.lpszText = text.data();
    if (tooltip == nullptr || SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0) != 1 ||
        !SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info))) {
        return tool;
    }
    tool.found = true;
    tool.window = info.hwnd;
    tool.area = info.rect;
    // Copies up to the first null character only. The whole buffer is 2000 characters long and
    // would never equal the expected text.
    tool.text = text.c_str();
    return tool;
}

void RepaintGraph(HWND graph)
{
    // RDW_UPDATENOW has the graph painted before the call returns. The tests call this after
    // changing the drive or the language and before reading the tip, so that the tip belongs to
    // the picture now shown.
    RedrawWindow(graph, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(50);
}

// The heading's tip tells the working of the estimate the graph shows, in the program's
// language, and follows the drive shown.
TEST_F(DriveWindowTest, TheGraphHeadingTipsTheWorkingOfTheEstimate)
{
    driveWindow_->Show();
    PumpMessages(200);
    const HWND graph = Item(IDC_DRIVE_GRAPH);
    RepaintGraph(graph);
    HeadingTool tool = HeadingToolOf(driveWindow_->EstimateTooltip());
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.window, graph);
    RECT client{};
    GetClientRect(graph, &client);
    const GraphRect plot = PlotRectangle({client.left, client.top, client.right, client.bottom});
    EXPECT_EQ(tool.area.top, 0);
    // The tool covers the full width from the top edge down to where the plot begins, so resting
    // on the plot itself brings up no heading tip.
    EXPECT_EQ(tool.area.bottom, plot.top) << "the strip above the plot";
    EXPECT_EQ(tool.area.right, client.right);

    const bool useMax = EstimationSettings::Instance().UseMaximum();
    // The expected text is built from the same logger, statuses and estimate setting as the window
    // has, so the two can differ only if the window gathered or formatted something else.
    const std::wstring japanese = GraphHeadingTip(GatherGraphInput(*logger_, Statuses(), 0, useMax),
                                                  UiLanguage::kJapanese);
    EXPECT_EQ(tool.text, japanese);
    EXPECT_THAT(tool.text, HasSubstr(L"予想範囲 ")) << "a steady history has its range";
    EXPECT_THAT(tool.text, HasSubstr(L"GB/日"));
    EXPECT_THAT(tool.text, HasSubstr(L"傾きの標準誤差 "));

    // The current language is shared by the whole process. It goes back to Japanese as soon as the
    // tip is read, because the tests after this one expect Japanese texts.
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    RepaintGraph(graph);
    tool = HeadingToolOf(driveWindow_->EstimateTooltip());
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    EXPECT_EQ(tool.text, GraphHeadingTip(GatherGraphInput(*logger_, Statuses(), 0, useMax), UiLanguage::kEnglish));
    EXPECT_THAT(tool.text, HasSubstr(L", likely "));
    EXPECT_THAT(tool.text, HasSubstr(L"\nFitted to "));

    SelectDrive(1);
    RepaintGraph(graph);
    // Painted after the language went back, so the second drive's tip is Japanese again.
    EXPECT_EQ(HeadingToolOf(driveWindow_->EstimateTooltip()).text,
              GraphHeadingTip(GatherGraphInput(*logger_, Statuses(), 1, useMax), UiLanguage::kJapanese));
}

// Rests the mouse on the graph's heading and tells whether its tip comes up.
bool HeadingTipAppears(HWND graph, HWND tooltip)
{
    RECT area{};
    GetWindowRect(graph, &area);
    // Eight pixels below the graph's top edge, within the strip that holds the heading's tool.
    const POINT at{(area.left + area.right) / 2, area.top + 8};
    SetCursorPos(at.x, at.y);
    POINT client = at;
    ScreenToClient(graph, &client);
    SendMessageW(graph, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    bool shown = false;
    // The same limit of 1250 ms as for the tips of the pages.
    for (int i = 0; i < 25 && !shown; ++i) {
        PumpMessages(50);
        shown = IsWindowVisible(tooltip) != FALSE;
    }
    SetCursorPos(0, 0);
    SendMessageW(graph, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    PumpMessages(100);
    return shown;
}

TEST_F(DriveWindowTest, TheHeadingTipFollowsTheTooltipSwitch)
{
    driveWindow_->Show();
    PumpMessages(200);
    const HWND graph = Item(IDC_DRIVE_GRAPH);
    RepaintGraph(graph);
    EXPECT_TRUE(HeadingTipAppears(graph, driveWindow_->EstimateTooltip()));
    Click(IDC_DRIVE_DISABLE_TOOLTIPS);
    EXPECT_FALSE(HeadingTipAppears(graph, driveWindow_->EstimateTooltip()));
    // Leaves the check box cleared, as the test found it.
    Click(IDC_DRIVE_DISABLE_TOOLTIPS);
}

// OK stores both switches; the next window (the next start) reads them back.
TEST_F(DriveWindowTest, OkStoresTheSwitchesForTheNextStart)
{
    Click(IDOK);
    // The default of 7 is neither state of the switch, so a missing file or key reads as 7 and
    // cannot pass for a stored 0.
    EXPECT_EQ(GetPrivateProfileIntW(L"GeneralSetting", L"HideSerial", 7, SettingsFile().c_str()), 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"GeneralSetting", L"DisableTooltips", 7, SettingsFile().c_str()), 0);
    Click(IDC_DRIVE_HIDE_SERIAL);
    Click(IDC_DRIVE_DISABLE_TOOLTIPS);
    // Cancel stores the switches as OK does: the values read below are those set since the last
    // OK.
    SendMessageW(window_, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"GeneralSetting", L"HideSerial", 7, SettingsFile().c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"GeneralSetting", L"DisableTooltips", 7, SettingsFile().c_str()), 1);

    // The new object is constructed before the assignment destroys the old one. From here until
    // Create returns, window_ still holds the old window's handle and must not be used.
    driveWindow_ = std::make_unique<DriveWindow>(GetModuleHandleW(nullptr), *smart_, *logger_,
                                                 EstimationSettings::Instance());
    window_ = driveWindow_->Create(nullptr);
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(window_, IDC_DRIVE_HIDE_SERIAL), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window_, IDC_DRIVE_DISABLE_TOOLTIPS), BST_CHECKED);
    // Masked with no click on the new window, so the stored switch was in force when the page was
    // first filled.
    EXPECT_EQ(PageText(1, IDC_BAREFOOT_SERIAL), kMasked);
    driveWindow_->Show();
    PumpMessages(200);
    EXPECT_FALSE(TooltipAppearsOver(Page(1), IDC_BAREFOOT_SERIAL_LABEL)) << "inactive from the start";
}

std::optional<std::string> ClipboardBytes()
{
    // Another window may have the clipboard open; the caller then gets no value, just as when it
    // holds no text.
    if (!OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Copied while the block is locked. The clipboard owns the handle, so it is unlocked
            // here but not freed, and the pointer is not used after that.
            text = std::string(bytes);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool PutOnClipboard(const std::string& text)
{
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    // Clipboard data must lie in a movable block, and CF_TEXT ends at a null character, hence the
    // one byte more than the text.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    const bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return placed;
}

std::string ExpectedReport(const CQXSmart::StatusList& statuses, CQXLogger& logger, bool hide)
{
    const ReportHeader header{"QXMonitor", "Version 0.4c",
                              ToNarrow(LoadText(IDS_ABOUT_TEXT))};
    // Uses the program's own report builder, so a comparison with it checks what the window passes
    // on: the header, the drives and the serial switch. The wording itself is checked by the
    // literal texts in the test.
    return BuildDriveReport(header, statuses, logger, EstimationSettings::Instance().UseMaximum(), hide);
}

TEST_F(DriveWindowTest, CopyPutsTheReportOfAllDrivesOnTheClipboard)
{
    // A known text goes in first, so a copy that did nothing is noticed and not taken for an older
    // report.
    ASSERT_TRUE(PutOnClipboard("before"));
    const unsigned before = Reads(1);
    Click(IDC_DRIVE_COPY);
    EXPECT_EQ(Reads(1), before) << "copying does not refresh";
    const std::optional<std::string> copied = ClipboardBytes();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, ExpectedReport(Statuses(), *logger_, false));
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the report begins with the heading.
    EXPECT_EQ(copied->rfind("-------QXMonitor Version 0.4c-------\r\n", 0), 0u);
    EXPECT_THAT(*copied, HasSubstr("<Drive #1>\r\n"));
    EXPECT_THAT(*copied, HasSubstr("<Drive #2>\r\n"));
    EXPECT_THAT(*copied, HasSubstr("Serial Number:               SIMBF0911A00012345\r\n"));
    // Both histories rise steadily, so both drives have a date; neither is "unavailable".
    EXPECT_THAT(*copied, Not(HasSubstr("unavailable")));
    EXPECT_THAT(*copied, HasSubstr("T.E.C. Calculated using:     Average Erase Count (Last 100 Data)\r\n"));
    // Each drive's working follows its two lines: a range, the points, the rate, the fit.
    EXPECT_THAT(*copied, Not(HasSubstr("none (")));
    EXPECT_THAT(*copied, HasSubstr(" counts/day ("));
    EXPECT_THAT(*copied, HasSubstr("T.E.C. Fit Quality:          R-squared "));

    // This click refreshes the drives, so the report has new values and must be compared with one
    // built from the statuses as they are now, not with the first copy.
    Click(IDC_DRIVE_HIDE_SERIAL);
    Click(IDC_DRIVE_COPY);
    const std::optional<std::string> masked = ClipboardBytes();
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(*masked, ExpectedReport(Statuses(), *logger_, true));
    EXPECT_THAT(*masked, Not(HasSubstr("SIMBF0911A00012345")));
    EXPECT_THAT(*masked, Not(HasSubstr("SIMJM0806B00005678")));
}

TEST_F(DriveWindowTest, CopyLeavesABusyClipboardAlone)
{
    ASSERT_TRUE(PutOnClipboard("held"));
    // Manual-reset events: opened tells this thread that the attempt to open was made, release
    // tells the holder to let go.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool held = false;
    // Another program's window holds the clipboard open.
    std::thread holder([&] {
        // The clipboard counts as open for one window at a time, so the holder needs a window of
        // its own. HWND_MESSAGE makes one that never appears on the screen.
        const HWND owner = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
        held = OpenClipboard(owner) != FALSE;
        SetEvent(opened);
        // The limit lets the thread end even if release is never set.
        WaitForSingleObject(release, 5000);
        if (held) {
            CloseClipboard();
        }
        // A window can be destroyed only by the thread that created it.
        DestroyWindow(owner);
    });
    WaitForSingleObject(opened, 5000);
    // Not an ASSERT: returning here would destroy a thread not yet joined, which ends the whole
    // process. Reading held is in order because the holder writes it before it sets opened.
    EXPECT_TRUE(held);
    Click(IDC_DRIVE_COPY);
    SetEvent(release);
    // Joined before the clipboard is read, as it can't be opened while the holder has it, and
    // before the events and locals used by the thread go away.
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(ClipboardBytes(), std::optional<std::string>("held"));
}

}  // namespace

