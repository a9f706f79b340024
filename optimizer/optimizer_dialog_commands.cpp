/*
 * Routes each dialog command to the engine or to the controls. HandleOptimizerCommand settles OK,
 * Cancel and Apply by control number alone, then passes selection changes and clicks to their own
 * handlers. Its result tells the caller whether to end the dialog, or that the command belongs to
 * nobody here.
 */
#include "optimizer/optimizer_dialog_commands.h"

#include "optimizer/page_file_controls.h"
#include "resources/resource.h"

namespace {

// These equal Win32's IDOK and IDCANCEL, so the control numbers of those commands match.
constexpr int kOk = 1;
constexpr int kCancel = 2;

void OnAllDrivesManagedClicked(CSettingForSSD& engine, IOptimizerDialog& dialog)
{
    // A checked box disables the single drive controls. The engine shows its state afterwards, so
    // whatever it sets on the controls wins.
    EnableSingleDriveControls(dialog, !dialog.IsChecked(IDC_OPTIMIZER_AUTO_PAGEFILE));
    engine.ShowPageFileControls();
}

// Clears the engine's entries, then brings the controls into line by hand. All three radio buttons
// are set because SetChecked changes just the one it is given.
void OnClearAllPageFiles(CSettingForSSD& engine, IOptimizerDialog& dialog)
{
    engine.ClearAllPageFiles();
    EnableSizeFields(dialog, false);
    dialog.SetText(IDC_OPTIMIZER_INITIAL_SIZE, L"0");
    dialog.SetText(IDC_OPTIMIZER_MAXIMUM_SIZE, L"0");
    dialog.SetChecked(IDC_OPTIMIZER_PAGEFILE_SYSTEM, false);
    dialog.SetChecked(IDC_OPTIMIZER_PAGEFILE_CUSTOM, false);
    dialog.SetChecked(IDC_OPTIMIZER_PAGEFILE_NONE, true);
}

DialogCommandResult OnClicked(CSettingForSSD& engine, IOptimizerDialog& dialog, int control)
{
    switch (control) {
    case IDC_OPTIMIZER_AUTO_PAGEFILE:
        OnAllDrivesManagedClicked(engine, dialog);
        break;
    case IDC_OPTIMIZER_CHANGE_ALL:
    case IDC_OPTIMIZER_USER_TEMP_BROWSE:
    case IDC_OPTIMIZER_USER_TMP_BROWSE:
    case IDC_OPTIMIZER_SYSTEM_TEMP_BROWSE:
    case IDC_OPTIMIZER_SYSTEM_TMP_BROWSE:
        // The five buttons share one call; the control number tells the engine which was pressed.
        engine.ChangeTempFolder(control);
        break;
    case IDC_OPTIMIZER_PAGEFILE_SYSTEM:
    case IDC_OPTIMIZER_PAGEFILE_NONE:
        // Acts only when the click left this button checked; neither of these two choices takes
        // sizes, so the fields go off.
        if (dialog.IsChecked(control)) {
            EnableSizeFields(dialog, false);
        }
        break;
    case IDC_OPTIMIZER_PAGEFILE_CUSTOM:
        if (dialog.IsChecked(control)) {
            EnableSizeFields(dialog, true);
        }
        break;
    case IDC_OPTIMIZER_CLEAR_PAGEFILES:
        OnClearAllPageFiles(engine, dialog);
        break;
    default:
        return DialogCommandResult::kNotHandled;
    }
    return DialogCommandResult::kHandled;
}

DialogCommandResult OnSelectionChanged(CSettingForSSD& engine, IOptimizerDialog& dialog, int control)
{
    switch (control) {
    case IDC_OPTIMIZER_DRIVES:
        // The index is passed on unchecked and is -1 when nothing is selected.
        engine.SelectDrive(dialog.GetSelectedItem(IDC_OPTIMIZER_DRIVES));
        break;
    case IDC_OPTIMIZER_DISKS:
        engine.SelectDisk(dialog.GetSelectedItem(IDC_OPTIMIZER_DISKS));
        break;
    default:
        return DialogCommandResult::kNotHandled;
    }
    return DialogCommandResult::kHandled;
}

}  // namespace

// OK, Apply and Cancel come as clicks, from the keyboard (Enter, Escape) and from the close
// box, so their notification code is not looked at.
DialogCommandResult HandleOptimizerCommand(CSettingForSSD& engine, IOptimizerDialog& dialog, int control,
                                           int notification)
{
    switch (control) {
    case kOk:
        // When Apply returns false the dialog stays open, so the user can correct the settings and
        // try again.
        return engine.Apply() ? DialogCommandResult::kEndDialog : DialogCommandResult::kHandled;
    case kCancel:
        return DialogCommandResult::kEndDialog;
    case IDC_OPTIMIZER_APPLY:
        // The result is dropped because this button leaves the dialog open either way.
        engine.Apply();
        return DialogCommandResult::kHandled;
    default:
        break;
    }
    if (notification == kSelectionChanged) {
        return OnSelectionChanged(engine, dialog, control);
    }
    if (notification == kButtonClicked) {
        return OnClicked(engine, dialog, control);
    }
    return DialogCommandResult::kNotHandled;
}
