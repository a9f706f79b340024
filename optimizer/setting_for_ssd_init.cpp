// The set-up steps of CSettingForSSD::Init: registry tweaks, TEMP folders, drives, page file.
#include "optimizer/setting_for_ssd.h"

#include "optimizer/fixed_drives.h"
#include "optimizer/optimizer_files.h"
#include "optimizer/settings_drift.h"
#include "optimizer/optimizer_texts.h"
#include "optimizer/page_file_controls.h"
#include "optimizer/temp_table.h"
#include "optimizer/tweak_table.h"
#include "resources/resource.h"

#include <stdexcept>

namespace {

constexpr wchar_t kPagingFilesValue[] = L"PagingFiles";

// A box that shows checked because an earlier apply checked it unchecks to what was there before
// that apply, as its undo file recorded it.
void TakeRecordedPriorState(CRegistrySettingWithCheckButton& setting)
{
    // An unchecked box has no earlier apply to take back.
    if (!setting.IsChecked()) {
        return;
    }
    const std::optional<UndoValue> recorded = FirstRecordedState(OptimizerFolder(), setting.GetRoot(),
                                                                 setting.GetKeyPath(), setting.GetValueName());
    if (!recorded) {
        return;
    }
    RegistryValue value;
    if (!recorded->existed) {
        // False says the value did not exist before; the empty value passed along carries no data.
        setting.RestoreOnUncheck(false, value);
    } else if (recorded->type == setting.GetValueType() &&
               DecodeRegistryValue(recorded->type, recorded->data, &value) == DecodeResult::kDecoded) {
        // Reached only if the recorded type is the setting's own and the bytes decode. Otherwise
        // the setting keeps the unchecked value it was given in Init.
        setting.RestoreOnUncheck(true, value);
    }
}

}  // namespace

void CSettingForSSD::SetUpRegistryTweaks(OptimizerLog& log)
{
    checkSettings_.clear();
    const std::vector<DwordTweak> rows = DwordTweaksFor(version_);
    // Zero stands for no box to disable.
    if (const int box = TweakBoxDisabledFor(version_)) {
        dialog_->Enable(box, false);
    }
    log << "Registry Setting Setup ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DwordTweak& row = rows[i];
        auto setting = std::make_shared<CRegistrySettingWithCheckButton>();
        setting->MatchCheckedBits(row.checkedMask);
        if (setting->Init(row.key, row.value, kRegDword, row.checked, row.unchecked, row.defaultChecked)) {
            TakeRecordedPriorState(*setting);
            dialog_->SetChecked(row.box, setting->IsChecked());
            // Only settings that initialised are kept, so the undo plan and the apply never meet a
            // failed row. The numbers the apply logs are positions in this list: if row 1 fails,
            // row 2 is logged there as 1.
            checkSettings_.emplace_back(row.box, setting);
        } else {
            dialog_->Enable(row.box, false);
            log << " add failed ";
        }
        log << i << " ";
    }
    const TextTweak& boot = BootOptimizeTweak();
    auto setting = std::make_shared<CRegistrySettingWithCheckButton>();
    if (setting->Init(boot.key, boot.value, kRegSz, std::wstring(boot.checked), std::wstring(boot.unchecked),
                      boot.defaultChecked)) {
        TakeRecordedPriorState(*setting);
        dialog_->SetChecked(boot.box, setting->IsChecked());
        // Added after all the number rows, so the apply handles and logs this setting last.
        checkSettings_.emplace_back(boot.box, setting);
    } else {
        dialog_->Enable(boot.box, false);
        log << " add failed ";
    }
    log << "OK" << kLogLineBreak;
}

void CSettingForSSD::SetUpTempFolders(OptimizerLog& log)
{
    tempSettings_.clear();
    log << "Temp Folders Setup ";
    for (int i = 0; i < kTempRowCount; ++i) {
        const TempRow& row = kTempRows[i];
        auto setting = std::make_shared<CRegistrySetting>();
        // A value that cannot be opened counts as readable: its field stays usable, and a folder
        // entered there can be written. Only an opened value is shown, and only ShowTempFolder can
        // find it unreadable.
        const bool readable = !setting->Open(row.root, row.key, row.value) || ShowTempFolder(row, *setting, log);
        // The baseline is read back from the field, so it is compared later with text from the
        // same source. Unreadable rows are added too, because other methods use the row number as
        // the index into this list.
        tempSettings_.push_back(TempSetting{row.editField, setting, dialog_->GetText(row.editField), readable});
        log << i << " ";
    }
    log << "OK" << kLogLineBreak;
}

// A text whose bytes make no text (an odd byte count) cannot be shown, and whatever the field
// then held would be written over it: the field stays empty and disabled, the value as it is.
// Any other kind where a text belongs still fails the set-up (boost::bad_get).
bool CSettingForSSD::ShowTempFolder(const TempRow& row, const CRegistrySetting& setting, OptimizerLog& log)
{
    const std::uint32_t type = setting.GetValueType();
    if (setting.IsUnreadable() && (type == kRegSz || type == kRegExpandSz)) {
        dialog_->SetText(row.editField, std::wstring());
        dialog_->Enable(row.editField, false);
        dialog_->Enable(row.browseButton, false);
        log << " unreadable text, left alone: " << setting.GetKeyPath() << "\\" << setting.GetValueName() << " ";
        return false;
    }
    dialog_->SetText(row.editField, boost::get<std::wstring>(setting.GetValue()));
    return true;
}

// Must run before SetUpPageFile, which sorts the registry's entries into these drives. The order
// here also becomes the order of the combo box.
void CSettingForSSD::SetUpDrives(OptimizerLog& log)
{
    log << "Drive Setup ";
    drives_.clear();
    for (const std::wstring& root : ListFixedDriveRoots()) {
        PageFileDrive drive;
        drive.root = root;
        drives_.push_back(drive);
        log << root << " ";
    }
    log << "OK" << kLogLineBreak;
}

void CSettingForSSD::SetUpPageFile(OptimizerLog& log)
{
    log << "Pagefile Setup ";
    // A list whose bytes do not parse is no page file setting the dialog can show or rebuild.
    if (!pageFileSetting_.Open(RegistryRoot::kLocalMachine, kMemoryManagementKey, kPagingFilesValue) ||
        pageFileSetting_.GetValueType() != kRegMultiSz || pageFileSetting_.IsUnreadable()) {
        // Ends the set-up. Later reads of this setting as a list rely on the type having been
        // checked here.
        throw std::runtime_error(kPagingFileNotFound);
    }
    // Windows XP has no automatic management of page files across all drives.
    if (IsWindowsXp(version_)) {
        dialog_->Enable(IDC_OPTIMIZER_AUTO_PAGEFILE, false);
    }
    for (const std::wstring& entry : boost::get<std::vector<std::wstring>>(pageFileSetting_.GetValue())) {
        TakePagingFileEntry(entry, log);
    }
    FillDriveComboBox();
    // Taken once all entries are in, as the baseline for PageFileListToWrite: an Apply with
    // untouched controls then finds no difference.
    shownPageFiles_ = CurrentPageFileState();
    log << "OK" << kLogLineBreak;
}

void CSettingForSSD::TakePagingFileEntry(const std::wstring& entry, OptimizerLog& log)
{
    if (entry.empty()) {
        return;
    }
    // An entry such as ?:\pagefile.sys names no drive: Windows manages the page files of all of
    // them. Modes set by entries before it are reset.
    if (entry[0] == L'?') {
        dialog_->SetChecked(IDC_OPTIMIZER_AUTO_PAGEFILE, true);
        EnableSingleDriveControls(*dialog_, false);
        for (PageFileDrive& drive : drives_) {
            drive.mode = PageFileMode::None;
            drive.initialSize = 0;
            drive.maximumSize = 0;
        }
        return;
    }
    for (PageFileDrive& drive : drives_) {
        // Matched by the first character: D:\pagefile.sys 1024 2048 goes to the drive whose root
        // starts with D. An entry that matches no drive is not shown, but remains in the stored
        // list.
        if (drive.root[0] == entry[0]) {
            log << "Drive: " << entry << " ";
            ParsePagingFileEntry(drive, entry);
        }
    }
}

void CSettingForSSD::FillDriveComboBox()
{
    dialog_->ClearItems(IDC_OPTIMIZER_DRIVES);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        // The item number is the index in drives_, which SelectDrive relies on.
        dialog_->InsertItem(IDC_OPTIMIZER_DRIVES, static_cast<int>(i), drives_[i].root);
    }
    dialog_->SelectItem(IDC_OPTIMIZER_DRIVES, 0);
}

// Copies drives_, so later edits do not alter a state already taken. The automatic box is read
// live, but the selected drive's fields count only after StorePageFileControls.
PageFileState CSettingForSSD::CurrentPageFileState() const
{
    return PageFileState{dialog_->IsChecked(IDC_OPTIMIZER_AUTO_PAGEFILE), drives_};
}
