#include "optimizer/optimizer_dialog_controls_win.h"

#include "optimizer/optimizer_texts.h"
#include "util/dialog_win.h"
#include "util/debug_log.h"
#include "util/localized_resource_win.h"
#include "util/window_dpi_win.h"

#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

bool Win32OptimizerDialog::IsChecked(int control) const
{
    return IsItemChecked(dialog_, control);
}

void Win32OptimizerDialog::SetChecked(int control, bool checked)
{
    SetItemChecked(dialog_, control, checked);
}

void Win32OptimizerDialog::Enable(int control, bool enabled)
{
    EnableWindow(Control(control), enabled ? TRUE : FALSE);
}

std::wstring Win32OptimizerDialog::GetText(int control) const
{
    const HWND window = Control(control);
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return std::wstring();
    }
    // One more element for the terminating null: a length of 3 needs 4. The reported length may be
    // larger than the real text, so the copied count sets the size of the result.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(window, buffer.data(), length + 1);
    return std::wstring(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

void Win32OptimizerDialog::SetText(int control, const std::wstring& text)
{
    SetItemText(dialog_, control, text);
}

void Win32OptimizerDialog::ClearItems(int comboBox)
{
    SendDlgItemMessageW(dialog_, comboBox, CB_RESETCONTENT, 0, 0);
}

void Win32OptimizerDialog::InsertItem(int comboBox, int index, const std::wstring& text)
{
    SendDlgItemMessageW(dialog_, comboBox, CB_INSERTSTRING, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text.c_str()));
}

void Win32OptimizerDialog::SelectItem(int comboBox, int index)
{
    // An index of -1 clears the selection, matching what GetSelectedItem returns for none.
    SendDlgItemMessageW(dialog_, comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Win32OptimizerDialog::GetSelectedItem(int comboBox) const
{
    const LRESULT selected = SendDlgItemMessageW(dialog_, comboBox, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

void Win32OptimizerDialog::ShowMessage(const std::wstring& text, const std::wstring& caption)
{
    MessageBoxW(dialog_, text.c_str(), caption.c_str(), MB_OK);
}

bool Win32OptimizerDialog::AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    return MessageBoxW(dialog_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

std::wstring Win32OptimizerDialog::BrowseForFolder()
{
    BROWSEINFOW info{};
    info.hwndOwner = dialog_;
    info.pidlRoot = nullptr;  // the desktop
    info.lpszTitle = CurrentOptimizerMessages().browseTitle;
    info.ulFlags = 0;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    wchar_t path[MAX_PATH] = {};
    // The item is null when the user cancels, and the path call fails for shell items that are not
    // file system folders. Both cases end in the same debug line and an empty string.
    const bool hasPath = item != nullptr && SHGetPathFromIDListW(item, path);
    // The shell allocates the item list and the caller must free it; freeing null does nothing.
    CoTaskMemFree(item);
    if (!hasPath) {
        DebugLog() << "failed open" << std::endl;
        return std::wstring();
    }
    return path;
}

void Win32OptimizerDialog::AddTool(HWND tooltip, const TooltipTool& tool)
{
    // Held in a non-const string because lpszText takes a writable pointer; it must live until the
    // message below has been sent.
    std::wstring text = LoadLocalizedString(instance_, static_cast<UINT>(tool.text), kTooltipTextCapacity);
    const HWND control = Control(tool.control);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = dialog_;
    // With TTF_IDISHWND this is the window to watch. For a rectangle tool it serves only as an
    // identifier, and the handle keeps it unique within the dialog.
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text.data();
    if (tool.byRectangle) {
        // Group boxes and labels take no mouse input: the tooltip watches their rectangle on
        // the dialog instead.
        info.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
        RECT rectangle{};
        GetWindowRect(control, &rectangle);
        // The tooltip expects client coordinates of the dialog, while GetWindowRect gives screen
        // ones. A rectangle is converted as two points: with the client origin at (100, 50), a
        // corner at (130, 90) becomes (30, 40).
        MapWindowPoints(HWND_DESKTOP, dialog_, reinterpret_cast<POINT*>(&rectangle), 2);
        info.rect = rectangle;
    } else {
        // Subclassing lets the tooltip see the control's mouse messages itself, so the dialog has
        // no need to relay them.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    }
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// The tooltip is owned by the dialog, so it goes when the dialog goes.
void Win32OptimizerDialog::SetUpTooltips(const std::vector<TooltipTool>& tools)
{
    InitCommonControls();
    const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr, instance_,
                                         nullptr);
    // Without the tooltip window the dialog still works, just without tips.
    if (tooltip == nullptr) {
        DebugLog() << "tooltip window failed " << GetLastError() << std::endl;
        return;
    }
    // Scales the width to the dialog's DPI, so twice kPixelsPerInchAt100 doubles it. Setting a
    // maximum width also makes long texts wrap onto several lines.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTooltipMaxWidth, WindowDpi(dialog_), kPixelsPerInchAt100));
    for (const TooltipTool& tool : tools) {
        AddTool(tooltip, tool);
    }
    // Sets how long, in milliseconds, a tip stays visible while the pointer rests on its tool.
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kTooltipAutoPopDelay);
}
