#pragma once
// What the engine and the dialog logic do with dialog 126's controls, by control number. The
// Win32 side (optimizer_dialog_controls_win.cpp) sends the messages to the dialog window;
// tests give an in-memory dialog.
#include "optimizer/tooltip_table.h"

#include <string>
#include <vector>

class IOptimizerDialog {
public:
    virtual ~IOptimizerDialog() = default;

    virtual bool IsChecked(int control) const = 0;
    virtual void SetChecked(int control, bool checked) = 0;
    virtual void Enable(int control, bool enabled) = 0;

    // The whole text of an edit field, however long.
    virtual std::wstring GetText(int control) const = 0;
    virtual void SetText(int control, const std::wstring& text) = 0;

    // Combo boxes: items and selection (-1 when nothing is selected).
    virtual void ClearItems(int comboBox) = 0;
    virtual void InsertItem(int comboBox, int index, const std::wstring& text) = 0;
    virtual void SelectItem(int comboBox, int index) = 0;
    virtual int GetSelectedItem(int comboBox) const = 0;

    // A message box owned by the dialog with an OK button.
    virtual void ShowMessage(const std::wstring& text, const std::wstring& caption) = 0;

    // A warning box owned by the dialog with Yes and No (No the default); true on Yes.
    virtual bool AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;

    // The shell's folder browser owned by the dialog: the chosen folder, or empty.
    virtual std::wstring BrowseForFolder() = 0;

    // One tooltip window for the dialog with these tools.
    virtual void SetUpTooltips(const std::vector<TooltipTool>& tools) = 0;
};
