// The drive information window (dialog 113).
#include "monitor/drive_window_win.h"

#include "analysis/erase_count_graph_input_cache.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "monitor/access_key_text.h"
#include "monitor/clipboard_session_win.h"
#include "monitor/drive_health.h"
#include "monitor/drive_list_text.h"
#include "monitor/drive_presentation.h"
#include "monitor/drive_report.h"
#include "monitor/drive_window_settings_win.h"
#include "monitor/drive_window_tooltips_win.h"
#include "monitor/erase_count_graph_win.h"
#include "monitor/estimate_working_text.h"
#include "monitor/first_shown_drive.h"
#include "util/window_dpi_win.h"
#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "status/ssd_status.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/scoped_handle_win.h"
#include "util/text_convert.h"
#include "util/ui_language.h"

#include <commctrl.h>
#include <windowsx.h>

#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pages sit where control 1002 marks their place, a little higher, 4 pixels from the left
// (at 96 DPI; in proportion at others).
constexpr int kPageLeft = 4;
// At 144 DPI the two offsets become 6 and 8 pixels, as MulDiv rounds 7.5 up.
constexpr int kPageRaise = 5;
// Posted to the window after the system has scaled it to a new DPI, to place the pages again.
constexpr UINT kPlacePagesMessage = WM_APP + 1;
constexpr int kStringCapacity = 1000;

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// The report header takes narrow text, while the string table is read as wide text.
std::string LoadNarrowString(HINSTANCE instance, UINT id)
{
    return ToNarrow(LoadLocalizedString(instance, id, kStringCapacity));
}

}  // namespace

DriveWindow::DriveWindow(HINSTANCE instance, CQXSmart& smart, CQXLogger& logger,
                         const EstimationSettings& estimation)
    : instance_(instance), smart_(smart), logger_(logger), estimation_(estimation)
{
}

const EraseCountGraphInput& DriveWindow::GraphInput()
{
    static const EraseCountGraphInput kNoInput;
    if (!initialised_) {
        return kNoInput;
    }
    const EraseCountGraphInput& input =
        graphInput_.Gather(logger_, smart_.Statuses(), selected_, estimation_.UseMaximum());
    // The heading's tip tells the working of what this paint shows.
    estimateTip_.Show(GraphHeadingTip(input, CurrentUiLanguage()));
    return input;
}

// Drives found since the list was filled are added at its end, so that an entry's position stays
// its drive index.
void DriveWindow::AddNewDrives()
{
    const HWND list = GetDlgItem(Window(), IDC_DRIVE_LIST);
    const CQXSmart::StatusList& statuses = smart_.Statuses();
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    // With two entries and three snapshots only index 2 is added. CB_INSERTSTRING, unlike
    // CB_ADDSTRING, does not sort the list, so the position holds.
    for (std::size_t i = count == CB_ERR ? 0 : static_cast<std::size_t>(count); i < statuses.size(); ++i) {
        // A missing snapshot still gets an entry, with empty text; skipping it would shift later
        // entries off their drive index.
        const CSSDStatus* raw = statuses[i] ? statuses[i]->GetSSDStatus() : nullptr;
        const std::wstring text = raw != nullptr ? ToWide(DriveListText(*raw)) : std::wstring();
        SendMessageW(list, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The drive that needs attention first: the worst verdict of the first poll, among equals the
// longest history.
WPARAM DriveWindow::FirstDrive() const
{
    const std::vector<HealthVerdict>* verdicts = verdicts_ ? &verdicts_() : nullptr;
    std::vector<DriveAttention> drives(smart_.Statuses().size());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        drives[i].historyPoints = logger_.TimePoints(i).size();
        if (verdicts != nullptr && i < verdicts->size() && smart_.Statuses()[i]) {
            drives[i].verdict = (*verdicts)[i].level;
        }
    }
    return FirstShownDrive(drives);
}

HWND DriveWindow::CreatePage(int page)
{
    // A page needs no procedure of its own: its family sets its texts from outside.
    const HWND made = CreateLocalizedDialog(instance_, static_cast<UINT>(page), Window(), nullptr, 0);
    if (made == nullptr) {
        DebugLog() << "drive window: page " << page << " failed " << GetLastError() << std::endl;
    }
    return made;
}

// Moves the pages to the marker control's place. The caller's flags add what differs: showing them
// at creation, not activating them after a DPI change.
void DriveWindow::PlacePages(UINT flags)
{
    const HWND window = Window();
    RECT area{};
    GetWindowRect(GetDlgItem(window, IDC_DRIVE_PAGE_AREA), &area);
    POINT corner{area.left, area.top};
    // GetWindowRect gives screen coordinates, but the pages are placed in the client coordinates
    // of this window.
    ScreenToClient(window, &corner);
    const int dpi = WindowDpi(window);
    for (const PageWindow page : pages_) {
        SetWindowPos(static_cast<HWND>(page), nullptr, MulDiv(kPageLeft, dpi, kPixelsPerInchAt100),
                     corner.y - MulDiv(kPageRaise, dpi, kPixelsPerInchAt100), 0, 0, SWP_NOSIZE | SWP_NOZORDER | flags);
    }
}

// The pages of the two further families are made only when their drives are monitored.
void DriveWindow::CreatePages()
{
    std::vector<HWND> pages = {CreatePage(IDD_JMF_PAGE), CreatePage(IDD_BAREFOOT_PAGE)};
    if (smart_.AllSSDs()) {
        pages.push_back(CreatePage(IDD_WEAR_PAGE));
        pages.push_back(CreatePage(IDD_NVME_PAGE));
    }
    pages_.assign(pages.begin(), pages.end());
    PlacePages(SWP_SHOWWINDOW);
    for (const HWND page : pages) {
        ShowWindow(page, SW_SHOWNORMAL);
    }
}

// The first update fills the pages; the second is the one every showing makes.
void DriveWindow::OnInitDialog()
{
    const HWND window = Window();
    graph_.Attach(GetDlgItem(window, IDC_DRIVE_GRAPH), [this]() -> const EraseCountGraphInput& { return GraphInput(); },
                  WithoutAccessKey(WindowText(GetDlgItem(window, IDC_DRIVE_GRAPH_LABEL))));
    accelerators_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_DRIVE_ACCELERATORS));
    initialised_ = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SetChecked(IDC_DRIVE_HIDE_SERIAL, ReadHideSerialSetting());
    SetChecked(IDC_DRIVE_DISABLE_TOOLTIPS, ReadDisableTooltipsSetting());
    AddNewDrives();
    SendDlgItemMessageW(window, IDC_DRIVE_LIST, CB_SETCURSEL, 0, 0);
    CreatePages();
    Update();
    // The first update has read every drive's history back.
    SendDlgItemMessageW(window, IDC_DRIVE_LIST, CB_SETCURSEL, FirstDrive(), 0);
    tooltips_ = CreatePageTooltips(instance_, pages_, !ReadDisableTooltipsSetting());
    estimateTip_.Create(instance_, GetDlgItem(window, IDC_DRIVE_GRAPH), !ReadDisableTooltipsSetting());
    healthLine_.Attach(window, instance_);
    Update();
    InvalidateRect(window, nullptr, TRUE);
}

// Hides the window instead of destroying it, so its pages, tooltips and selection survive until
// the next Show. The two switches are saved here; clicking them changes only the running window.
void DriveWindow::OnClose()
{
    ShowWindow(Window(), SW_HIDE);
    WriteDriveWindowSettings(IsChecked(IDC_DRIVE_HIDE_SERIAL), IsChecked(IDC_DRIVE_DISABLE_TOOLTIPS));
}

bool DriveWindow::OnCommand(int command, int notification)
{
    switch (command) {
    case IDOK:
    case IDCANCEL:
        OnClose();
        return TRUE;
    case IDC_DRIVE_LIST:
        if (notification == CBN_SELCHANGE) {
            Update();
            return TRUE;
        }
        return FALSE;
    case IDC_DRIVE_UPDATE:
    case IDC_DRIVE_HIDE_SERIAL:
        Update();
        return TRUE;
    case IDC_DRIVE_COPY:
        CopyReport(IsChecked(IDC_DRIVE_HIDE_SERIAL));
        return TRUE;
    case IDC_DRIVE_DISABLE_TOOLTIPS:
        ActivateTooltips(tooltips_, !IsChecked(IDC_DRIVE_DISABLE_TOOLTIPS));
        ActivateTooltips({estimateTip_.Tooltip()}, !IsChecked(IDC_DRIVE_DISABLE_TOOLTIPS));
        return TRUE;
    default:
        return FALSE;
    }
}

// Every message of the window; the dialog procedure stops what a handler throws.
INT_PTR DriveWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = Window();
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;  // the system sets the default focus
    case WM_SHOWWINDOW:
        if (wParam != FALSE) {
            Update();
            InvalidateRect(window, nullptr, TRUE);
        }
        return TRUE;
    case WM_PAINT: {
        const ScopedPaint paint(window);  // the controls paint themselves
        return TRUE;
    }
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case kDpiChanged:
        // The system scales the dialog and its controls once this returns.
        PostMessageW(window, kPlacePagesMessage, 0, 0);
        return FALSE;
    case kPlacePagesMessage:
        PlacePages(SWP_NOACTIVATE);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (const HBRUSH brush = healthLine_.Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
            return reinterpret_cast<INT_PTR>(brush);
        }
        return FALSE;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // The colours, or the high-contrast mode, changed: the graph paints in the new ones.
        InvalidateRect(GetDlgItem(window, IDC_DRIVE_GRAPH), nullptr, TRUE);
        return FALSE;
    default:
        return FALSE;
    }
}

HWND DriveWindow::Create(HWND owner)
{
    // A later call returns the existing window; after a failure the next call tries again.
    if (Window() == nullptr) {
        ModelessDialog::Create(instance_, IDD_DRIVE, owner);
    }
    return Window();
}

void DriveWindow::Show()
{
    if (Window() == nullptr) {
        return;
    }
    // If the window was hidden, this sends WM_SHOWWINDOW, whose handler updates the contents.
    ShowWindow(Window(), SW_SHOW);
    SetForegroundWindow(Window());
}

bool DriveWindow::IsOwnMessage(const MSG& message) const
{
    return message.hwnd == Window() || IsChild(Window(), message.hwnd) != FALSE;
}

// The wheel goes to the window with the focus; over the graph it zooms the graph, whichever
// control has the focus (the drive list would change the drive).
bool DriveWindow::RouteWheelToGraph(const MSG& message)
{
    const HWND graph = GetDlgItem(Window(), IDC_DRIVE_GRAPH);
    const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    if (message.message != WM_MOUSEWHEEL || message.hwnd == graph || WindowFromPoint(at) != graph) {
        return false;
    }
    SendMessageW(graph, WM_MOUSEWHEEL, message.wParam, message.lParam);
    return true;
}

bool DriveWindow::HandleKeyboard(MSG& message)
{
    if (Window() == nullptr || !IsOwnMessage(message)) {
        return false;
    }
    if (accelerators_ != nullptr && TranslateAcceleratorW(Window(), accelerators_, &message) != 0) {
        return true;
    }
    return RouteWheelToGraph(message) || IsDialogMessageW(Window(), &message) != FALSE;
}

void DriveWindow::Update()
{
    const HWND window = Window();
    const bool hideSerial = IsChecked(IDC_DRIVE_HIDE_SERIAL);
    smart_.Refresh();
    AddNewDrives();
    const LRESULT selection = SendDlgItemMessageW(window, IDC_DRIVE_LIST, CB_GETCURSEL, 0, 0);
    selected_ = selection == CB_ERR ? -1 : static_cast<int>(selection);
    const CQXSmart::StatusList& statuses = smart_.Statuses();
    if (selected_ >= 0 && static_cast<std::size_t>(selected_) < statuses.size() && statuses[selected_]) {
        for (const PageWindow page : pages_) {
            ShowWindow(static_cast<HWND>(page), SW_HIDE);
        }
        ShowDrivePage(*statuses[selected_], pages_, hideSerial);
        ShowHealthLine(static_cast<std::size_t>(selected_));
    }
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(GetDlgItem(window, IDC_DRIVE_GRAPH), nullptr, TRUE);
}

// The verdict of the drive shown, as the last poll judged it, with its temperature.
void DriveWindow::ShowHealthLine(std::size_t drive)
{
    const std::vector<HealthVerdict>* verdicts = verdicts_ ? &verdicts_() : nullptr;
    const CQXSmart::StatusList& statuses = smart_.Statuses();
    if (verdicts == nullptr || drive >= verdicts->size() || drive >= statuses.size() || !statuses[drive]) {
        return;
    }
    const DriveState state = drive < smart_.States().size() ? smart_.States()[drive] : DriveState::Answering;
    healthLine_.Show((*verdicts)[drive], HealthInputsOf(*statuses[drive]->GetSSDStatus(), state, nullptr).temperatureCelsius);
}

void DriveWindow::CopyReport(bool hideSerial)
{
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) {
        return;
    }
    const ReportHeader header{LoadNarrowString(instance_, IDS_APP_TITLE), LoadNarrowString(instance_, IDS_VERSION),
                              LoadNarrowString(instance_, IDS_ABOUT_TEXT)};
    clipboard.PlaceNarrowText(BuildDriveReport(header, smart_.Statuses(), logger_,
                                               estimation_.UseMaximum(), hideSerial,
                                               verdicts_ ? &verdicts_() : nullptr));
}
