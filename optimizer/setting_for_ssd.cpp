/*
 * Runs the two passes of the optimiser engine, one reading the settings into the dialog and one
 * writing the changes back, and turns a std::exception from either into an error box and a false
 * return. Both go through RunLogged, which opens the log and calls the pass through a member
 * pointer. They share the setting, drive, disk and service lists that Init fills, so Init has to
 * come before Apply. Apply first stores the visible controls and asks its questions, and only then
 * opens the log.
 */
#include "optimizer/setting_for_ssd.h"

#include "drive/disk_discovery.h"
#include "optimizer/optimizer_texts.h"
#include "optimizer/windows_care_reading.h"
#include "resources/resource.h"
#include "util/clock.h"
#include "util/text_convert.h"

#include <stdexcept>

CSettingForSSD::CSettingForSSD(const WindowsVersion& version) : version_(version) {}

CSettingForSSD::~CSettingForSSD() = default;

bool CSettingForSSD::Init(std::shared_ptr<IOptimizerDialog> dialog)
{
    dialog_ = std::move(dialog);
    return RunLogged(&CSettingForSSD::RunInit);
}

bool CSettingForSSD::RunLogged(void (CSettingForSSD::*step)(OptimizerLog&))
{
    OptimizerLog log;
    bool logOpen = false;
    try {
        logOpen = log.Open();
        if (!logOpen) {
            throw std::runtime_error(kLogFileOpenFailed);
        }
        (this->*step)(log);
        return true;
    } catch (const std::exception& e) {
        // A log that did not open is not handed on: the error box alone then carries the text.
        Fail(logOpen ? &log : nullptr, e.what());
        return false;
    }
}

void CSettingForSSD::RunInit(OptimizerLog& log)
{
    log << kLogLineBreak << kLogLineBreak << "SettingForSSD Init: " << FormatLogTimeStamp(LocalNow())
        << kLogLineBreak;
    SetUpRegistryTweaks(log);
    SetUpTempFolders(log);
    SetUpDrives(log);
    SetUpPageFile(log);
    std::vector<DiskInfo> disks;
    if (!EnumerateDisks(disks)) {
        // A failed enumeration may leave a partial list; the set-up goes on with no disks instead.
        disks.clear();
    }
    SetUpDisks(*dialog_, disks_, log, disks);
    // Needs the page file setting and disks_, so it comes after the steps that fill them.
    ShowWindowsCare(disks);
    log << "Service Setup " << kLogLineBreak;
    SetUpServices(*dialog_, services_, log, version_);
    selectedDrive_ = 0;
    selectedDisk_ = 0;
    ShowPageFileControls();
    ShowDiskCacheBoxes(*dialog_, disks_, selectedDisk_);
    SetUpTooltips();
    log << "Initialize Succeeded!" << kLogLineBreak;
}

bool CSettingForSSD::Apply()
{
    if (!dialog_) {
        return false;
    }
    // Stores the selected drive's fields in drives_, which the harm question and the apply compare
    // with what was shown.
    if (!StorePageFileControls() || !CheckTempFolders()) {
        return false;
    }
    StoreDiskCacheBoxes(*dialog_, disks_, selectedDisk_);
    if (!ConfirmHarmfulChanges()) {
        return false;
    }
    return RunLogged(&CSettingForSSD::RunApply);
}

void CSettingForSSD::RunApply(OptimizerLog& log)
{
    const boost::posix_time::ptime now = LocalNow();
    log << kLogLineBreak << kLogLineBreak << "SettingForSSD Apply: " << FormatLogTimeStamp(now) << kLogLineBreak;
    const std::vector<ServiceReading> serviceReadings = ReadServices(services_);
    ApplyOutcome outcome;
    // A failed undo file throws here, before the first write. This also fills outcome.notUndoable,
    // which HeldBack consults in the steps below.
    WriteUndo(now, serviceReadings, log, outcome);
    ApplyRegistryTweaks(log, outcome);
    ApplyTempFolders(log, outcome);
    ApplyPageFile(log, outcome);
    // With || in place of |= an earlier change would skip the call altogether.
    outcome.modified |= ApplyDisks(disks_, log, outcome.failures);
    log << "Service Setting ";
    outcome.modified |= ApplyServices(*dialog_, services_, serviceReadings, log, outcome.failures);
    log << "Setting Finished" << kLogLineBreak;
    ShowOutcome(outcome);
}

// Read-only, and read without creating anything: what Windows already does for the SSD.
void CSettingForSSD::ShowWindowsCare(const std::vector<DiskInfo>& disks)
{
    const auto* pagingFiles = boost::get<std::vector<std::wstring>>(&pageFileSetting_.GetValue());
    const WindowsCare care =
        ReadWindowsCare(version_, disks, disks_, pagingFiles != nullptr ? *pagingFiles : std::vector<std::wstring>());
    dialog_->SetText(IDC_OPTIMIZER_WINDOWS_CARE, FormatWindowsCare(care, CurrentUiLanguage()));
}

void CSettingForSSD::ShowOutcome(const ApplyOutcome& outcome)
{
    // Failures win over success: if one value was written and another refused, only the failures
    // are shown. An apply that changed nothing shows no box.
    if (!outcome.failures.empty()) {
        dialog_->ShowMessage(outcome.failures + CurrentOptimizerMessages().failedTrailer + L"\n", kFailedCaption);
    } else if (outcome.modified) {
        dialog_->ShowMessage(CurrentOptimizerMessages().succeeded, kSucceededCaption);
    }
}

void CSettingForSSD::Fail(OptimizerLog* log, const std::string& text)
{
    if (dialog_) {
        dialog_->ShowMessage(ToWide(text), kSettingErrorCaption);
    }
    if (log != nullptr) {
        *log << kLogLineBreak << text << kLogLineBreak;
    }
}
