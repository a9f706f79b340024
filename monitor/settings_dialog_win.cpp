/*
 * Runs the settings dialog as a modal window and moves values between its controls and the rules
 * that interpret them. On opening, the current settings are turned into a view and shown; on OK,
 * the controls are read back into an input, which the rules apply to the file and the owners.
 * Showing and reading walk the same settings table and pick the control by its kind, so a new kind
 * needs a branch in both. Cancel ends the dialog without reading anything.
 */
#include "monitor/settings_dialog_win.h"

#include "monitor/settings_dialog_rules.h"
#include "monitor/settings_value_text.h"
#include "util/modal_dialog_win.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

class SettingsDialogWindow : public ModalDialog {
public:
    SettingsDialogWindow(IProfileFile& file, SettingsOwners& owners, bool& openedBefore)
        : file_(file), owners_(owners), openedBefore_(openedBefore)
    {
    }

protected:
    INT_PTR OnInit() override
    {
        // Estimations are recomputed the first time the dialog opens in a run.
        if (!openedBefore_) {
            openedBefore_ = true;
            owners_.logger.InvalidateEstimations();
        }
        Show(MakeSettingsDialogView(owners_));
        // With SWP_NOMOVE and SWP_NOSIZE the zeros are ignored; just the stacking order changes,
        // to topmost.
        SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;
    }

    bool OnCommand(int control, int) override
    {
        switch (control) {
        case IDOK:
            // The controls must be read while the window exists, hence before End. The dialog
            // closes even if a group was refused.
            ApplySettingsDialogOk(Read(), file_, owners_);
            End(IDOK);
            return true;
        case IDCANCEL:
            End(IDCANCEL);
            return true;
        default:
            // Clicks on radios and check boxes end up here too; their state is not tracked but
            // read at OK.
            return false;
        }
    }

private:
    void Show(const SettingsDialogView& view) const
    {
        for (std::size_t row = 0; row < kAlertRows.size(); ++row) {
            ShowChoice(kAlertRows[row], view.alerts[row]);
        }
        // Built from the same view and table as the loop below, so at() finds an entry for each
        // spin or check box row that has a number.
        const SettingsDialogInput shown = ShownInput(view);
        for (const SettingRow& row : SettingsTable()) {
            const auto number = view.numbers.find(row.key);
            if (number == view.numbers.end()) {
                continue;
            }
            if (row.control.kind == SettingControlKind::kSpinEdit) {
                SetSpin(row.control, shown.texts.at(row.key), number->second);
            } else if (row.control.kind == SettingControlKind::kRadios) {
                const int selected = RadioButtonFor(row.control, number->second);
                for (std::size_t i = 0; i < row.control.radioCount; ++i) {
                    SetChecked(row.control.radios[i].id, row.control.radios[i].id == selected);
                }
            } else if (row.control.kind == SettingControlKind::kCheckBox) {
                SetChecked(row.control.check, shown.choices.at(row.key) != 0);
            }
        }
    }

    // The up-down control holds its position within its range; the edit box gets the value
    // itself, so that a value outside the range is shown (and kept on OK) as it is.
    void SetSpin(const SettingControl& spin, const std::wstring& text, int position) const
    {
        // The range comes first because the position is clamped to it, and the text last so that
        // it stands whatever the up-down control wrote to its box. With a range of 1 to 100, a
        // value of 500 puts the position at 100 while the box shows 500.
        SendDlgItemMessageW(Window(), spin.spin, UDM_SETRANGE32, spin.low, spin.high);
        SendDlgItemMessageW(Window(), spin.spin, UDM_SETPOS32, 0, position);
        SetItemText(spin.edit, text);
    }

    // Button by button: a row's numbers are not a range of their own (CheckRadioButton would
    // clear the buttons of other rows that lie between them).
    void ShowChoice(const AlertRow& row, AlertChoice choice) const
    {
        SetChecked(row.noneId, choice == AlertChoice::kNone);
        SetChecked(row.balloonId, choice == AlertChoice::kBalloon);
        SetChecked(row.dialogId, choice == AlertChoice::kDialog);
    }

    SettingsDialogInput Read() const
    {
        SettingsDialogInput input;
        for (std::size_t row = 0; row < kAlertRows.size(); ++row) {
            // The third button is not asked: a row with neither of these two selected counts as
            // dialog.
            input.alerts[row] = ChoiceFromButtons(IsChecked(kAlertRows[row].noneId), IsChecked(kAlertRows[row].balloonId));
        }
        for (const SettingRow& row : SettingsTable()) {
            if (row.control.kind == SettingControlKind::kSpinEdit) {
                input.texts[row.key] = EditText(row.control.edit);
            } else if (row.control.kind == SettingControlKind::kRadios) {
                // Holds three buttons, so a row's radioCount must not exceed 3; unused places stay
                // false.
                std::array<bool, 3> selected{};
                for (std::size_t i = 0; i < row.control.radioCount; ++i) {
                    selected[i] = IsChecked(row.control.radios[i].id);
                }
                input.choices[row.key] = RadioValueFrom(row.control, selected);
            } else if (row.control.kind == SettingControlKind::kCheckBox) {
                input.choices[row.key] = IsChecked(row.control.check) ? 1 : 0;
            }
        }
        return input;
    }

    std::wstring EditText(int id) const
    {
        // One place more than the text length, for the terminator. GetDlgItemTextW cuts longer
        // text to fit, and the zeroed buffer gives an empty string if nothing is read.
        wchar_t text[kSettingsEditTextLength + 1] = {};
        GetDlgItemTextW(Window(), id, text, ARRAYSIZE(text));
        return text;
    }

    IProfileFile& file_;
    SettingsOwners& owners_;
    // The caller's own flag, so the mark set by OnInit outlives this object.
    bool& openedBefore_;
};

}  // namespace

void RunSettingsDialog(HINSTANCE instance, HWND owner, IProfileFile& file, SettingsOwners& owners,
                       bool& openedBefore)
{
    // The dialog borrows its arguments by reference, which holds because Run is modal. Its result
    // is not needed: OK has already applied the settings.
    SettingsDialogWindow dialog(file, owners, openedBefore);
    dialog.Run(instance, IDD_SETTINGS, owner);
}
