// The drive information window (dialog 113).
#include "monitor/drive_window_win.h"

#include "analysis/erase_count_graph_input_cache.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "drive/all_ssds.h"
#include "monitor/clipboard_session_win.h"
#include "monitor/drive_list_text.h"
#include "monitor/drive_report.h"
#include "monitor/drive_window_settings_win.h"
#include "monitor/drive_window_tooltips_win.h"
#include "monitor/erase_count_graph_win.h"
#include "util/window_dpi_win.h"
#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "status/ssd_status.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/text_convert.h"

#include <commctrl.h>

#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pages sit where control 1002 marks their place, a little higher, 4 pixels from the left
// (at 96 DPI; in proportion at others).
constexpr int kPageLeft = 4;
constexpr int kPageRaise = 5;
// Posted to the window after the system has scaled it to a new DPI, to place the pages again.
constexpr UINT kPlacePagesMessage = WM_APP + 1;
constexpr int kStringCapacity = 1000;

// The window's state; one window per run, on the user-interface thread.
struct DriveWindowState {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    PageList pages;  // the JMF601/602 page, the Barefoot page, with AllSSDs the SATA and NVMe pages
    std::vector<HWND> tooltips;  // one per page, in page order
    int selected = -1;
    std::unique_ptr<EraseCountGraphControl> graph = std::make_unique<EraseCountGraphControl>();
    bool initialised = false;
    CQXSmart* smart = nullptr;
    CQXLogger* logger = nullptr;
};

DriveWindowState g_state;
CQXSmart* g_testSmart = nullptr;
CQXLogger* g_testLogger = nullptr;

CQXSmart& Smart()
{
    return g_state.smart != nullptr ? *g_state.smart : CQXSmart::Instance();
}

CQXLogger& Logger()
{
    return g_state.logger != nullptr ? *g_state.logger : CQXLogger::Instance();
}

bool IsChecked(HWND window, int control)
{
    return IsDlgButtonChecked(window, control) == BST_CHECKED;
}

std::string LoadNarrowString(UINT id)
{
    return ToNarrow(LoadLocalizedString(g_state.instance, id, kStringCapacity));
}

const EraseCountGraphInput& GraphInput()
{
    static const EraseCountGraphInput kNoInput;
    static EraseCountGraphInputCache cache;
    if (!g_state.initialised) {
        return kNoInput;
    }
    return cache.Gather(Logger(), Smart().Statuses(), g_state.selected, EstimationSettings::Instance().UseMaximum());
}

// Drives found since the list was filled are added at its end, so that an entry's position stays
// its drive index.
void AddNewDrives(HWND window)
{
    const HWND list = GetDlgItem(window, IDC_DRIVE_LIST);
    const CQXSmart::StatusList& statuses = Smart().Statuses();
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (std::size_t i = count == CB_ERR ? 0 : static_cast<std::size_t>(count); i < statuses.size(); ++i) {
        const CSSDStatus* raw = statuses[i] ? statuses[i]->GetSSDStatus() : nullptr;
        const std::wstring text = raw != nullptr ? ToWide(DriveListText(*raw)) : std::wstring();
        SendMessageW(list, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void FillDriveList(HWND window)
{
    AddNewDrives(window);
    SendDlgItemMessageW(window, IDC_DRIVE_LIST, CB_SETCURSEL, 0, 0);
}

HWND CreatePage(HWND window, int page)
{
    // A page needs no procedure of its own: the snapshots set its texts from outside.
    const HWND made = CreateLocalizedDialog(g_state.instance, static_cast<UINT>(page), window, nullptr, 0);
    if (made == nullptr) {
        DebugLog() << "drive window: page " << page << " failed " << GetLastError() << std::endl;
    }
    return made;
}

void PlacePages(HWND window, UINT flags)
{
    RECT area{};
    GetWindowRect(GetDlgItem(window, IDC_DRIVE_PAGE_AREA), &area);
    POINT corner{area.left, area.top};
    ScreenToClient(window, &corner);
    const int dpi = WindowDpi(window);
    for (const PageWindow page : g_state.pages) {
        SetWindowPos(static_cast<HWND>(page), nullptr, MulDiv(kPageLeft, dpi, kPixelsPerInchAt100),
                     corner.y - MulDiv(kPageRaise, dpi, kPixelsPerInchAt100), 0, 0, SWP_NOSIZE | SWP_NOZORDER | flags);
    }
}

// The pages of the two further families are made only when their drives are monitored.
void CreatePages(HWND window)
{
    std::vector<HWND> pages = {CreatePage(window, IDD_JMF_PAGE), CreatePage(window, IDD_BAREFOOT_PAGE)};
    if (AllSSDsEnabled()) {
        pages.push_back(CreatePage(window, IDD_WEAR_PAGE));
        pages.push_back(CreatePage(window, IDD_NVME_PAGE));
    }
    g_state.pages.assign(pages.begin(), pages.end());
    PlacePages(window, SWP_SHOWWINDOW);
    for (const HWND page : pages) {
        ShowWindow(page, SW_SHOWNORMAL);
    }
}

void OnInitDialog(HWND window)
{
    g_state.window = window;
    g_state.graph->Attach(GetDlgItem(window, IDC_DRIVE_GRAPH), GraphInput);
    if (!g_state.initialised) {
        g_state.initialised = true;
        g_state.smart = g_testSmart;
        g_state.logger = g_testLogger;
        Smart();
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        CheckDlgButton(window, IDC_DRIVE_HIDE_SERIAL, ReadHideSerialSetting() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(window, IDC_DRIVE_DISABLE_TOOLTIPS,
                       ReadDisableTooltipsSetting() ? BST_CHECKED : BST_UNCHECKED);
        FillDriveList(window);
        CreatePages(window);
        UpdateDriveWindow(window);
    }
    g_state.tooltips = CreatePageTooltips(g_state.instance, g_state.pages, !ReadDisableTooltipsSetting());
    UpdateDriveWindow(window);
    InvalidateRect(window, nullptr, TRUE);
}

void OnClose(HWND window)
{
    ShowWindow(window, SW_HIDE);
    WriteDriveWindowSettings(IsChecked(window, IDC_DRIVE_HIDE_SERIAL), IsChecked(window, IDC_DRIVE_DISABLE_TOOLTIPS));
}

bool OnCommand(HWND window, int command, int notification)
{
    switch (command) {
    case IDOK:
    case IDCANCEL:
        OnClose(window);
        return true;
    case IDC_DRIVE_LIST:
        if (notification == CBN_SELCHANGE) {
            UpdateDriveWindow(window);
            return true;
        }
        return false;
    case IDC_DRIVE_UPDATE:
    case IDC_DRIVE_HIDE_SERIAL:
        UpdateDriveWindow(window);
        return true;
    case IDC_DRIVE_COPY:
        CopyDriveReport(IsChecked(window, IDC_DRIVE_HIDE_SERIAL));
        return true;
    case IDC_DRIVE_DISABLE_TOOLTIPS:
        ActivateTooltips(g_state.tooltips, !IsChecked(window, IDC_DRIVE_DISABLE_TOOLTIPS));
        return true;
    default:
        return false;
    }
}

bool HandleMessage(HWND window, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(window);
        return true;  // the system sets the default focus
    case WM_SHOWWINDOW:
        if (wParam != FALSE) {
            UpdateDriveWindow(window);
            InvalidateRect(window, nullptr, TRUE);
        }
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);  // the controls paint themselves
        EndPaint(window, &paint);
        return true;
    }
    case WM_COMMAND:
        return OnCommand(window, LOWORD(wParam), HIWORD(wParam));
    case kDpiChanged:
        // The system scales the dialog and its controls once this returns.
        PostMessageW(window, kPlacePagesMessage, 0, 0);
        return false;
    case kPlacePagesMessage:
        PlacePages(window, SWP_NOACTIVATE);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK DriveWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    try {
        return HandleMessage(window, message, wParam) ? TRUE : FALSE;
    } catch (const std::exception& error) {
        // Nothing may unwind through the system's code.
        DebugLog() << "drive window: " << error.what() << std::endl;
        return TRUE;
    } catch (...) {
        DebugLog() << "drive window: message " << message << " failed" << std::endl;
        return TRUE;
    }
}

}  // namespace

HWND CreateDriveWindow(HINSTANCE instance, HWND owner)
{
    if (g_state.window == nullptr) {
        g_state.instance = instance;
        g_state.window = CreateLocalizedDialog(instance, IDD_DRIVE, owner, DriveWindowProcedure, 0);
        if (g_state.window == nullptr) {
            DebugLog() << "drive window failed " << GetLastError() << std::endl;
        }
    }
    return g_state.window;
}

void ShowDriveWindow()
{
    if (g_state.window == nullptr) {
        return;
    }
    ShowWindow(g_state.window, SW_SHOW);
    SetForegroundWindow(g_state.window);
}

bool HandleDriveWindowMessage(MSG& message)
{
    return g_state.window != nullptr && IsDialogMessageW(g_state.window, &message) != FALSE;
}

void UpdateDriveWindow(HWND window)
{
    const bool hideSerial = IsChecked(window, IDC_DRIVE_HIDE_SERIAL);
    CQXSmart& smart = Smart();
    smart.Refresh();
    AddNewDrives(window);
    const LRESULT selection = SendDlgItemMessageW(window, IDC_DRIVE_LIST, CB_GETCURSEL, 0, 0);
    g_state.selected = selection == CB_ERR ? -1 : static_cast<int>(selection);
    const CQXSmart::StatusList& statuses = smart.Statuses();
    if (g_state.selected >= 0 && static_cast<std::size_t>(g_state.selected) < statuses.size() &&
        statuses[g_state.selected]) {
        for (const PageWindow page : g_state.pages) {
            ShowWindow(static_cast<HWND>(page), SW_HIDE);
        }
        statuses[g_state.selected]->ShowPage(g_state.pages, hideSerial);
    }
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(GetDlgItem(window, IDC_DRIVE_GRAPH), nullptr, TRUE);
}

void CopyDriveReport(bool hideSerial)
{
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) {
        return;
    }
    const ReportHeader header{LoadNarrowString(IDS_APP_TITLE), LoadNarrowString(IDS_VERSION),
                              LoadNarrowString(IDS_ABOUT_TEXT)};
    clipboard.PlaceNarrowText(BuildDriveReport(header, Smart().Statuses(), Logger(),
                                               EstimationSettings::Instance().UseMaximum(), hideSerial));
}

CEraseCountGraph* EraseCountGraph()
{
    return g_state.window != nullptr ? &g_state.graph->Graph() : nullptr;
}

int DriveWindowSelectedDrive()
{
    return g_state.selected;
}

void DestroyDriveWindow()
{
    if (g_state.window != nullptr) {
        DestroyWindow(g_state.window);  // the pages and tooltips with it
    }
    g_state = DriveWindowState();
}

void SetDriveWindowSourcesForTesting(CQXSmart* smart, CQXLogger* logger)
{
    g_testSmart = smart;
    g_testLogger = logger;
}
