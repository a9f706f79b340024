// The engine's operations for the dialog's own controls: page file controls of the selected
// drive, the disk selection, the TEMP folder buttons and the tooltips.
#include "optimizer/setting_for_ssd.h"

#include "optimizer/decimal_number.h"
#include "optimizer/optimizer_texts.h"
#include "optimizer/page_file_controls.h"
#include "optimizer/temp_table.h"
#include "optimizer/tooltip_table.h"
#include "resources/resource.h"
#include "util/debug_log.h"

#include <string>

namespace {

int RadioButtonOf(PageFileMode mode)
{
    switch (mode) {
    case PageFileMode::SystemManaged:
        return IDC_OPTIMIZER_PAGEFILE_SYSTEM;
    case PageFileMode::Custom:
        return IDC_OPTIMIZER_PAGEFILE_CUSTOM;
    case PageFileMode::None:
        break;
    }
    return IDC_OPTIMIZER_PAGEFILE_NONE;
}

}  // namespace

bool CSettingForSSD::StorePageFileControls()
{
    if (drives_.empty() || !dialog_) {
        return true;
    }
    PageFileDrive& drive = drives_[selectedDrive_];
    if (dialog_->IsChecked(IDC_OPTIMIZER_PAGEFILE_NONE) || dialog_->IsChecked(IDC_OPTIMIZER_PAGEFILE_SYSTEM)) {
        drive.mode = dialog_->IsChecked(IDC_OPTIMIZER_PAGEFILE_NONE) ? PageFileMode::None : PageFileMode::SystemManaged;
        drive.initialSize = 0;
        drive.maximumSize = 0;
        return true;
    }
    if (!dialog_->IsChecked(IDC_OPTIMIZER_PAGEFILE_CUSTOM)) {
        return true;
    }
    std::int32_t initial = 0;
    std::int32_t maximum = 0;
    const bool initialRead = ParseDecimalInt32(dialog_->GetText(IDC_OPTIMIZER_INITIAL_SIZE), initial);
    const bool maximumRead = ParseDecimalInt32(dialog_->GetText(IDC_OPTIMIZER_MAXIMUM_SIZE), maximum);
    DebugLog() << initial << " " << maximum << std::endl;
    if (!initialRead || !maximumRead || initial <= 0 || maximum <= 0) {
        dialog_->ShowMessage(CurrentOptimizerMessages().sizeNotPositive, kSizeErrorCaption);
        return false;
    }
    if (maximum < initial) {
        dialog_->ShowMessage(CurrentOptimizerMessages().maximumBelowInitial, kSizeErrorCaption);
        return false;
    }
    drive.mode = PageFileMode::Custom;
    drive.initialSize = initial;
    drive.maximumSize = maximum;
    return true;
}

// The radio button is set directly rather than clicked: a click does nothing on a disabled
// button, and the drive must show its mode also while Windows manages all drives.
void CSettingForSSD::ShowPageFileControls()
{
    if (drives_.empty() || !dialog_) {
        return;
    }
    const PageFileDrive& drive = drives_[selectedDrive_];
    const int radio = RadioButtonOf(drive.mode);
    for (const int button : {IDC_OPTIMIZER_PAGEFILE_NONE, IDC_OPTIMIZER_PAGEFILE_SYSTEM, IDC_OPTIMIZER_PAGEFILE_CUSTOM}) {
        dialog_->SetChecked(button, button == radio);
    }
    // While Windows manages every drive the size fields stay disabled with the other controls.
    const bool custom = drive.mode == PageFileMode::Custom;
    EnableSizeFields(*dialog_, custom && !dialog_->IsChecked(IDC_OPTIMIZER_AUTO_PAGEFILE));
    dialog_->SetText(IDC_OPTIMIZER_INITIAL_SIZE, std::to_wstring(drive.initialSize));
    dialog_->SetText(IDC_OPTIMIZER_MAXIMUM_SIZE, std::to_wstring(drive.maximumSize));
}

void CSettingForSSD::ClearAllPageFiles()
{
    for (PageFileDrive& drive : drives_) {
        drive.mode = PageFileMode::None;
        drive.initialSize = 0;
        drive.maximumSize = 0;
    }
}

bool CSettingForSSD::ChangeTempFolder(int button)
{
    const std::wstring folder = BrowseForFolder();
    if (folder.empty()) {
        return false;
    }
    for (int i = 0; i < kTempRowCount; ++i) {
        const TempRow& row = kTempRows[i];
        // A field whose value could not be read stays empty: no folder goes where nothing is written.
        const bool locked = static_cast<std::size_t>(i) < tempSettings_.size() && !tempSettings_[i].readable;
        if ((button == IDC_OPTIMIZER_CHANGE_ALL || button == row.browseButton) && !locked) {
            dialog_->SetText(row.editField, folder);
        }
    }
    return true;
}

std::wstring CSettingForSSD::BrowseForFolder()
{
    return dialog_ ? dialog_->BrowseForFolder() : std::wstring();
}

void CSettingForSSD::SetUpTooltips()
{
    dialog_->SetUpTooltips(OptimizerTooltipTools());
}

// A selection outside the list (none, or a list emptied meanwhile) keeps the drive shown.
void CSettingForSSD::SelectDrive(int index)
{
    StorePageFileControls();
    if (index >= 0 && static_cast<std::size_t>(index) < drives_.size()) {
        selectedDrive_ = static_cast<std::size_t>(index);
    }
    ShowPageFileControls();
}

void CSettingForSSD::SelectDisk(int index)
{
    StoreDiskCacheBoxes(*dialog_, disks_, selectedDisk_);
    if (index >= 0 && static_cast<std::size_t>(index) < disks_.size()) {
        selectedDisk_ = static_cast<std::size_t>(index);
    }
    ShowDiskCacheBoxes(*dialog_, disks_, selectedDisk_);
}
