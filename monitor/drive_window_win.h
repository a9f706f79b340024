#pragma once
// The drive information window: a modeless dialog created once, hidden, and shown on demand. It
// shows one drive at a time (the drive list's selection): the erase count graph and the detail
// page of the drive's controller family, and copies the report of all drives to the clipboard.
#include "analysis/erase_count_graph_input_cache.h"
#include "monitor/drive_health_line_win.h"
#include "monitor/erase_count_graph_win.h"
#include "monitor/estimate_tip_win.h"
#include "monitor/page_controls.h"
#include "util/modeless_dialog_win.h"

#include <windows.h>

#include <functional>
#include <vector>

class CEraseCountGraph;
class CQXLogger;
class CQXSmart;
class EstimationSettings;

class DriveWindow : public ModelessDialog {
public:
    // The drives and history the window shows (the program's are CQXSmart::Instance and
    // CQXLogger::Instance) and the settings its graph and report take the rated erase count
    // under; they must outlive the window.
    DriveWindow(HINSTANCE instance, CQXSmart& smart, CQXLogger& logger, const EstimationSettings& estimation);

    // Creates the window (hidden, owned by owner) and returns it; nullptr on failure. Later
    // calls return the window made first.
    HWND Create(HWND owner);

    // Shows the window and brings it to the foreground; no effect before Create.
    void Show();

    // Gives the window's keys their meaning (Tab, Shift+Tab, Enter, Esc and the access keys through
    // the dialog manager, Ctrl+C as Copy) and sends the wheel over the graph to the graph; true
    // when message was the window's and has been handled, so the message loop must not dispatch
    // it again.
    bool HandleKeyboard(MSG& message);

    // Refreshes the drives (a poll, with the observers told), shows the selected drive's page and
    // repaints the window and its graph.
    void Update();

    // The report of all drives, as the last refresh left them, to the clipboard as text. Does
    // nothing when the clipboard is busy.
    void CopyReport(bool hideSerial);

    // The window's graph (its view).
    CEraseCountGraph& Graph() { return graph_.Graph(); }

    // The drive shown: the drive list's selection at the last update, -1 for none.
    int SelectedDrive() const { return selected_; }

    // The tooltip of the graph's heading, which shows the working of the estimate.
    HWND EstimateTooltip() const { return estimateTip_.Tooltip(); }

    // Where the drives' verdicts come from (per drive index), for the window's first line and
    // the report's health status lines; without it the window shows none.
    using VerdictSource = std::function<const std::vector<HealthVerdict>&()>;
    void SetVerdicts(VerdictSource verdicts) { verdicts_ = std::move(verdicts); }

private:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnClose();
    bool OnCommand(int command, int notification);
    const EraseCountGraphInput& GraphInput();
    void AddNewDrives();
    WPARAM FirstDrive() const;
    HWND CreatePage(int page);
    void CreatePages();
    void PlacePages(UINT flags);
    bool IsOwnMessage(const MSG& message) const;
    bool RouteWheelToGraph(const MSG& message);
    void ShowHealthLine(std::size_t drive);

    HINSTANCE instance_;
    CQXSmart& smart_;
    CQXLogger& logger_;
    const EstimationSettings& estimation_;
    PageList pages_;  // the JMF601/602 page, the Barefoot page, with AllSSDs the SATA and NVMe pages
    std::vector<HWND> tooltips_;  // one per page, in page order
    int selected_ = -1;
    bool initialised_ = false;
    EraseCountGraphControl graph_;
    EraseCountGraphInputCache graphInput_;
    HACCEL accelerators_ = nullptr;  // a resource's: freed with the program
    EstimateTip estimateTip_;
    DriveHealthLine healthLine_;
    VerdictSource verdicts_;
};
