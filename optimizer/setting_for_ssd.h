#pragma once
// The optimiser engine behind dialog 126: Init reads every managed setting from Windows into the
// dialog's controls, Apply writes back what the user changed, and both report in the optimiser
// log. One engine is current at a time (current_optimizer_engine.h).
#include "drive/disk_info.h"
#include "optimizer/disk_cache.h"
#include "optimizer/optimizer_dialog_controls.h"
#include "optimizer/optimizer_log.h"
#include "optimizer/page_file.h"
#include "optimizer/registry_setting.h"
#include "optimizer/registry_setting_with_check_button.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/services_step.h"
#include "util/windows_version.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TempRow;

class CSettingForSSD {
public:
    explicit CSettingForSSD(const WindowsVersion& version = GetWindowsVersion());
    virtual ~CSettingForSSD();
    CSettingForSSD(const CSettingForSSD&) = delete;
    CSettingForSSD& operator=(const CSettingForSSD&) = delete;

    // Reads everything into the dialog; false (after the "SSDSetting Error" box) when the dialog
    // must close.
    bool Init(std::shared_ptr<IOptimizerDialog> dialog);

    // Writes what the user changed and shows the outcome. False when a page file size was
    // refused (nothing logged or written) or the apply failed ("SSDSetting Error").
    bool Apply();

    // Operations of the dialog's own controls.
    bool StorePageFileControls();  // false after a refusal message
    void ShowPageFileControls();
    void ClearAllPageFiles();
    bool ChangeTempFolder(int button);  // true when a folder was chosen
    std::wstring BrowseForFolder();
    void SetUpTooltips();
    void SelectDrive(int index);  // combo box 1000 changed
    void SelectDisk(int index);   // combo box 1012 changed

    // Read access for tests and the dialog.
    const std::vector<PageFileDrive>& Drives() const { return drives_; }
    const std::vector<DiskCacheEntry>& Disks() const { return disks_; }
    std::size_t SelectedDrive() const { return selectedDrive_; }

private:
    using CheckBoxSetting = std::pair<int, std::shared_ptr<CRegistrySettingWithCheckButton>>;
    // The edit field, its setting, and the text the field showed when the value was last read
    // or written: a field the user leaves as shown never touches its value. A text value whose
    // bytes make no text is not readable: its field stays empty and disabled, the value untouched.
    struct TempSetting {
        int editField;
        std::shared_ptr<CRegistrySetting> setting;
        std::wstring shown;
        bool readable = true;
    };
    enum class TempAction { kNone, kDelete, kWrite };

    struct ApplyOutcome {
        bool modified = false;
        std::wstring failures;
        // Values about to change whose state could not be read for the undo file: they are not
        // written either, so that the undo file restores everything that was.
        std::vector<const CRegistrySetting*> notUndoable;
    };

    void RunInit(OptimizerLog& log);
    void SetUpRegistryTweaks(OptimizerLog& log);
    void SetUpTempFolders(OptimizerLog& log);
    bool ShowTempFolder(const TempRow& row, const CRegistrySetting& setting, OptimizerLog& log);
    void SetUpDrives(OptimizerLog& log);
    void SetUpPageFile(OptimizerLog& log);
    void TakePagingFileEntry(const std::wstring& entry, OptimizerLog& log);
    void FillDriveComboBox();

    void ShowWindowsCare(const std::vector<DiskInfo>& disks);
    void RunApply(OptimizerLog& log);
    std::vector<UndoValue> PlanUndo(const std::vector<ServiceReading>& services, ApplyOutcome& outcome) const;
    void WriteUndo(const boost::posix_time::ptime& now, const std::vector<ServiceReading>& services,
                   OptimizerLog& log, ApplyOutcome& outcome) const;
    bool HeldBack(const CRegistrySetting& setting, OptimizerLog& log, ApplyOutcome& outcome) const;
    void ApplyRegistryTweaks(OptimizerLog& log, ApplyOutcome& outcome);
    void ApplyTempFolders(OptimizerLog& log, ApplyOutcome& outcome);
    void ApplyTempFolder(std::size_t index, const std::wstring& text, OptimizerLog& log, ApplyOutcome& outcome);
    void ApplyPageFile(OptimizerLog& log, ApplyOutcome& outcome);
    void ShowOutcome(const ApplyOutcome& outcome);

    TempAction TempActionFor(const TempSetting& temp, const std::wstring& text) const;
    // False after a message naming every TEMP or TMP folder about to be written that cannot be one.
    bool CheckTempFolders() const;
    // The changes about to be made that cost something, one line each: no page file at all, a
    // write cache switched off, Windows Search or SysMain disabled on Windows 8 and later.
    std::vector<std::wstring> HarmfulChanges() const;
    // True when there are none or the user said Yes to the one question listing them.
    bool ConfirmHarmfulChanges() const;
    PageFileState CurrentPageFileState() const;
    std::optional<std::vector<std::wstring>> PageFileListToWrite() const;
    void Fail(OptimizerLog* log, const std::string& text);
    // Opens the log and runs step with it: true when both went through, else the failure shown.
    bool RunLogged(void (CSettingForSSD::*step)(OptimizerLog&));

    std::vector<CheckBoxSetting> checkSettings_;
    std::vector<TempSetting> tempSettings_;
    std::vector<PageFileDrive> drives_;
    std::vector<DiskCacheEntry> disks_;
    CRegistrySetting pageFileSetting_;
    std::shared_ptr<IOptimizerDialog> dialog_;
    std::size_t selectedDrive_ = 0;
    std::size_t selectedDisk_ = 0;
    std::vector<ServiceEntry> services_;
    PageFileState shownPageFiles_;  // what the page file controls showed after the last read or write
    WindowsVersion version_;
};
