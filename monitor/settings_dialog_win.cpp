/*
 * Moves values between the settings dialog's controls and the plain structures of the dialog
 * rules. On opening, one view made from the owners is written to the controls; from then on the
 * controls alone hold what the user edits. OK gathers them into one input and applies it before
 * the dialog ends, while Cancel ends it without reading anything. The window object keeps only
 * references, so the file, the owners and the opened-before flag must outlive the modal run.
 */
#include "monitor/settings_dialog_win.h"

#include "monitor/settings_dialog_rules.h"
#include "monitor/settings_value_text.h"
#include "util/modal_dialog_win.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <cstdint>
#include <string>

namespace {

// Each edit box with its up-down control and range.
struct SpinEdit {
    int editId;
    int spinId;
    int low;
    int high;
};

// The ranges bind the up-down controls, not the text. With a stored interval of 3, the polling box
// shows 3 while its up-down control rests at 5, the nearest value in range.
constexpr SpinEdit kPolling{IDC_SETTINGS_POLLING, IDC_SETTINGS_POLLING_SPIN, 5, 99999};
constexpr SpinEdit kSlc{IDC_SETTINGS_SLC_LIMIT, IDC_SETTINGS_SLC_SPIN, 1, 9999999};
constexpr SpinEdit kMlc{IDC_SETTINGS_MLC_LIMIT, IDC_SETTINGS_MLC_SPIN, 1, 9999999};
constexpr SpinEdit kLimitNum{IDC_SETTINGS_LIMIT_NUM, IDC_SETTINGS_LIMIT_NUM_SPIN, 3, 999999};
constexpr SpinEdit kLimitDay{IDC_SETTINGS_LIMIT_DAY, IDC_SETTINGS_LIMIT_DAY_SPIN, 1, 999999};
constexpr SpinEdit kIdxMultiply{IDC_SETTINGS_IDX_MULTIPLY, IDC_SETTINGS_IDX_MULTIPLY_SPIN, 1, 1000};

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
            // The flag belongs to the caller because each opening makes a new window object; a
            // plain member would start as false every time and the estimations would be recomputed
            // at each opening.
            openedBefore_ = true;
            owners_.logger.InvalidateEstimations();
        }
        Show(MakeSettingsDialogView(owners_));
        // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing: only the stacking order
        // changes.
        SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;
    }

    bool OnCommand(int control, int) override
    {
        switch (control) {
        case IDOK:
            // Read() builds the whole input while the controls still exist, so this has to come
            // before End.
            ApplySettingsDialogOk(Read(), file_, owners_);
            End(IDOK);
            return true;
        case IDCANCEL:
            End(IDCANCEL);
            return true;
        default:
            // Radio clicks and edit notifications land here. Their state is read at OK, so there
            // is nothing to do for them earlier.
            return false;
        }
    }

private:
    void Show(const SettingsDialogView& view) const
    {
        for (std::size_t row = 0; row < kAlertRows.size(); ++row) {
            ShowChoice(kAlertRows[row], view.alerts[row]);
        }
        // The text is made from the unsigned value itself; only the up-down position goes through
        // int.
        SetSpin(kPolling, std::to_wstring(view.pollingInterval), static_cast<int>(view.pollingInterval));
        SetSpin(kSlc, std::to_wstring(view.slcLimit), view.slcLimit);
        SetSpin(kMlc, std::to_wstring(view.mlcLimit), view.mlcLimit);
        SetSpin(kLimitNum, std::to_wstring(view.limitCount), static_cast<int>(view.limitCount));
        SetSpin(kLimitDay, std::to_wstring(view.limitDays), view.limitDays);
        SetSpin(kIdxMultiply, std::to_wstring(view.idxMultiply), view.idxMultiply);
        // CheckRadioButton clears every button numbered from the first to the last id before it
        // checks the given one, so the ids of such a group must stay consecutive in the resources.
        CheckRadioButton(Window(), IDC_SETTINGS_ALL_DATA, IDC_SETTINGS_LAST_DAYS, view.limitTypeButton);
        CheckRadioButton(Window(), IDC_SETTINGS_USE_AVERAGE, IDC_SETTINGS_USE_MAXIMUM,
                         view.useMaximum ? IDC_SETTINGS_USE_MAXIMUM : IDC_SETTINGS_USE_AVERAGE);
    }

    // The up-down control holds its position within its range; the edit box gets the value
    // itself, so that a value outside the range is shown (and kept on OK) as it is.
    void SetSpin(const SpinEdit& spin, const std::wstring& text, int position) const
    {
        // The range goes first because a position is held to the range in force when it is set.
        SendDlgItemMessageW(Window(), spin.spinId, UDM_SETRANGE32, spin.low, spin.high);
        SendDlgItemMessageW(Window(), spin.spinId, UDM_SETPOS32, 0, position);
        // Written last: an up-down control that fills its edit box would otherwise replace the
        // text with the position it was held to.
        SetDlgItemTextW(Window(), spin.editId, text.c_str());
    }

    // Button by button: a row's numbers are not a range of their own (CheckRadioButton would
    // clear the buttons of other rows that lie between them).
    void ShowChoice(const AlertRow& row, AlertChoice choice) const
    {
        // All three are set each time, so exactly one button of the row ends up checked, whatever
        // was checked before.
        CheckDlgButton(Window(), row.noneId, choice == AlertChoice::kNone ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Window(), row.balloonId, choice == AlertChoice::kBalloon ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(Window(), row.dialogId, choice == AlertChoice::kDialog ? BST_CHECKED : BST_UNCHECKED);
    }

    SettingsDialogInput Read() const
    {
        SettingsDialogInput input;
        for (std::size_t row = 0; row < kAlertRows.size(); ++row) {
            // The third button is not asked for: with neither "なし" nor "バルーン" checked, the row
            // counts as a dialog alert.
            input.alerts[row] = ChoiceFromButtons(IsChecked(kAlertRows[row].noneId), IsChecked(kAlertRows[row].balloonId));
        }
        input.useMaximum = IsChecked(IDC_SETTINGS_USE_MAXIMUM);
        input.pollingInterval = EditText(IDC_SETTINGS_POLLING);
        input.mlcLimit = EditText(IDC_SETTINGS_MLC_LIMIT);
        input.slcLimit = EditText(IDC_SETTINGS_SLC_LIMIT);
        input.idxMultiply = EditText(IDC_SETTINGS_IDX_MULTIPLY);
        // Likewise, the days button is not read; it is what remains when neither of these two is
        // checked.
        input.limitType = LimitTypeFromButtons(IsChecked(IDC_SETTINGS_ALL_DATA), IsChecked(IDC_SETTINGS_LAST_COUNT));
        input.limitDays = EditText(IDC_SETTINGS_LIMIT_DAY);
        input.limitCount = EditText(IDC_SETTINGS_LIMIT_NUM);
        return input;
    }

    bool IsChecked(int id) const { return IsDlgButtonChecked(Window(), id) == BST_CHECKED; }

    std::wstring EditText(int id) const
    {
        // One place more than the text length, for the terminator: of 25 typed digits the first 19
        // are returned. The zeroed buffer makes a failed call give an empty text.
        wchar_t text[kSettingsEditTextLength + 1] = {};
        GetDlgItemTextW(Window(), id, text, ARRAYSIZE(text));
        return text;
    }

    IProfileFile& file_;
    SettingsOwners& owners_;
    bool& openedBefore_;
};

}  // namespace

void RunSettingsDialog(HINSTANCE instance, HWND owner, IProfileFile& file, SettingsOwners& owners,
                       bool& openedBefore)
{
    // The window object lives on the stack for the length of the modal run. Run's result is not
    // needed, since OK has applied the settings by the time it returns.
    SettingsDialogWindow dialog(file, owners, openedBefore);
    dialog.Run(instance, IDD_SETTINGS, owner);
}
