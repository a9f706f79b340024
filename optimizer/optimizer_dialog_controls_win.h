#pragma once
// Dialog 126's controls through the dialog window: check marks, texts, combo boxes, message
// boxes, the folder browser and the tooltip window.
#include "optimizer/optimizer_dialog_controls.h"

#include <windows.h>

class Win32OptimizerDialog : public IOptimizerDialog {
public:
    // instance: the module whose string table holds the tooltip texts.
    Win32OptimizerDialog(HWND dialog, HINSTANCE instance) : dialog_(dialog), instance_(instance) {}

    bool IsChecked(int control) const override;
    void SetChecked(int control, bool checked) override;
    void Enable(int control, bool enabled) override;
    std::wstring GetText(int control) const override;
    void SetText(int control, const std::wstring& text) override;
    void ClearItems(int comboBox) override;
    void InsertItem(int comboBox, int index, const std::wstring& text) override;
    void SelectItem(int comboBox, int index) override;
    int GetSelectedItem(int comboBox) const override;
    void ShowMessage(const std::wstring& text, const std::wstring& caption) override;
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    std::wstring BrowseForFolder() override;
    void SetUpTooltips(const std::vector<TooltipTool>& tools) override;

private:
    HWND Control(int control) const { return GetDlgItem(dialog_, control); }
    void AddTool(HWND tooltip, const TooltipTool& tool);

    HWND dialog_;
    HINSTANCE instance_;
};
